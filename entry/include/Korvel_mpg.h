/*
 * Korvel_mpg.h: what a host program needs to show the Quavel player of
 * Korvel_mpg.dll. For C and C++ hosts, built with GCC or Clang (mingw-w64
 * included) or with MSVC (clang-cl too).
 *
 * The library is 32-bit x86 Windows only: a 64-bit host cannot load it.
 *
 * Entries (exported by name and by ordinal; none returns a value):
 *   open_mpg (3)  shows the player window modally; returns when it closed.
 *   openDlg  (2)  shows the player window modelessly; returns at once. The
 *                 host's message loop drives it from then on.
 *   CloseDlg (1)  saves the player's settings and closes its window, as its
 *                 exit button does: a modal open_mpg returns, a modeless
 *                 window is hidden. Without a window it does nothing.
 * Every entry is called on the host's UI thread, the one that runs its
 * message loop. No error passes out to the host: the player shows its own
 * error boxes.
 *
 * Calling convention: "register". open_mpg and openDlg take their one
 * argument, the host's application window, in EAX and nothing on the stack;
 * the entries keep EBX, ESI, EDI and EBP and may change EAX, ECX and EDX, as
 * cdecl functions do. GCC and Clang spell it __attribute__((regparm(1))), KORVEL_CALL
 * below; Delphi and Free Pascal call it `register`, their default. MSVC has
 * no spelling for it: with MSVC, open_mpg and openDlg are called through the
 * small assembly thunk below (korvel_call_open), and never directly.
 *
 * Two ways to reach the entries, the same for every compiler:
 *   - linked to an import library (libKorvel_mpg.dll.a for GCC and Clang,
 *     Korvel_mpg.lib for MSVC's linker; the "-ordinal" ones bind by ordinal):
 *     korvel_open_mpg(h), korvel_openDlg(h), korvel_CloseDlg();
 *   - found at run time: LoadLibrary("Korvel_mpg.dll"), then GetProcAddress
 *     by name ("open_mpg") or by ordinal (MAKEINTRESOURCEA(KORVEL_ORDINAL_OPEN_MPG)),
 *     cast to KorvelOpenEntry or KorvelCloseEntry, and called with
 *     korvel_call_open(entry, h) or korvel_call_close(entry).
 * The library loads mpegdll.dll (and with it libmpg123-0.dll) from the host
 * program's folder: all three DLLs go beside the host's .exe.
 */
#ifndef KORVEL_MPG_H
#define KORVEL_MPG_H

#if !defined(_WIN32) || defined(_WIN64) || !(defined(__i386__) || defined(_M_IX86))
#error "Korvel_mpg.dll is a 32-bit x86 Windows library: build the host for 32-bit Windows (i686)"
#endif

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The host's application window (an HWND) as the 32 bits the entries take;
 * 0 shows the player without an owner window. */
typedef uint32_t KorvelAppHandle;

#define KORVEL_MPG_DLL_NAME "Korvel_mpg.dll"
#define KORVEL_ORDINAL_CLOSEDLG 1
#define KORVEL_ORDINAL_OPENDLG 2
#define KORVEL_ORDINAL_OPEN_MPG 3

#if defined(_MSC_VER) && !defined(__GNUC__)

/* MSVC (and clang-cl). There is no KORVEL_CALL here, so that no declaration
 * of the entries compiles without the convention. An entry's address: call
 * open_mpg and openDlg only through korvel_call_open, which loads EAX.
 * CloseDlg takes nothing, so its convention is plain cdecl's and it is
 * called as it is. */
typedef void(__cdecl* KorvelOpenEntry)(void);
typedef void(__cdecl* KorvelCloseEntry)(void);

/* A host that includes the header and leaves the thunk unused hears nothing of it. */
#pragma warning(push)
#pragma warning(disable : 4505)

/* The thunk: the handle into EAX, then a jump to the entry, which returns
 * straight to korvel_call_open's caller. Bytes: 8B 44 24 08 FF 64 24 04. */
static __declspec(naked) void __cdecl korvel_call_open(KorvelOpenEntry entry,
                                                       KorvelAppHandle hostAppHandle) {
    __asm {
        mov eax, [esp + 8]
        jmp dword ptr [esp + 4]
    }
}

static __inline void korvel_call_close(KorvelCloseEntry entry) {
    entry();
}

/* The imports are declared inside the wrappers, so that no code calls
 * open_mpg or openDlg without the thunk. */
static __inline void korvel_open_mpg(KorvelAppHandle hostAppHandle) {
    __declspec(dllimport) void __cdecl open_mpg(void);
    korvel_call_open(open_mpg, hostAppHandle);
}
static __inline void korvel_openDlg(KorvelAppHandle hostAppHandle) {
    __declspec(dllimport) void __cdecl openDlg(void);
    korvel_call_open(openDlg, hostAppHandle);
}
static __inline void korvel_CloseDlg(void) {
    __declspec(dllimport) void __cdecl CloseDlg(void);
    CloseDlg();
}

#pragma warning(pop)

#elif defined(__GNUC__)

/* GCC and Clang: the convention has a spelling, the entries are declared. */
#define KORVEL_CALL __attribute__((regparm(1)))
typedef void(KORVEL_CALL* KorvelOpenEntry)(KorvelAppHandle hostAppHandle);
typedef void(KORVEL_CALL* KorvelCloseEntry)(void);

__declspec(dllimport) void KORVEL_CALL open_mpg(KorvelAppHandle hostAppHandle);
__declspec(dllimport) void KORVEL_CALL openDlg(KorvelAppHandle hostAppHandle);
__declspec(dllimport) void KORVEL_CALL CloseDlg(void);

static __inline__ void korvel_call_open(KorvelOpenEntry entry, KorvelAppHandle hostAppHandle) {
    entry(hostAppHandle);
}
static __inline__ void korvel_call_close(KorvelCloseEntry entry) {
    entry();
}
static __inline__ void korvel_open_mpg(KorvelAppHandle hostAppHandle) {
    open_mpg(hostAppHandle);
}
static __inline__ void korvel_openDlg(KorvelAppHandle hostAppHandle) {
    openDlg(hostAppHandle);
}
static __inline__ void korvel_CloseDlg(void) {
    CloseDlg();
}

#else
#error "Korvel_mpg.h knows GCC, Clang and MSVC; declare the entries with the register convention"
#endif

#ifdef __cplusplus
}
#endif

#endif /* KORVEL_MPG_H */
