// A tiny library for the loader's tests.
extern "C" __declspec(dllexport) int __stdcall Answer() {
    return 42;
}
