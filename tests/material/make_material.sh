#!/usr/bin/env bash
# Makes the decoder tests' material in the folder given: tones and noise
# encoded with lame and twolame, damaged and wrapped variants, and reference
# decodes by mpg123. Runs once per folder.
set -euo pipefail
out=$1
here=$(cd "$(dirname "$0")" && pwd)
stamp="$out/.made-$(sha1sum "$0" "$here/wrap.py" | sha1sum | cut -c1-12)"
[ -f "$stamp" ] && exit 0
rm -rf "$out"
mkdir -p "$out"
cd "$out"

# 4 s of a chord with some noise, so that every encoder has real work.
sox -q -R -n -r 44100 -c 2 -b 16 src44.wav synth 4 sine 440 sine 660 synth 4 pinknoise mix vol 0.5
sox -q src44.wav -r 22050 src22.wav
sox -q src44.wav -r 8000 src8.wav
sox -q src44.wav -c 1 src44mono.wav

enc() { lame --quiet --noreplaygain "$@"; }
enc -b 128 src44.wav cbr128.mp3                  # with an Info frame
enc -b 128 -t src44.wav cbr128_notag.mp3         # no header frame
enc -V 2 src44.wav vbr.mp3                       # Xing frame
enc -V 2 -t src44.wav vbr_noxing.mp3
enc -b 128 -m s src44.wav mode_stereo.mp3
enc -b 128 -m j src44.wav mode_joint.mp3
enc -b 128 -m d src44.wav mode_dual.mp3
enc -b 64 -m m src44mono.wav mode_mono.mp3
enc -b 64 src22.wav mpeg2_22k.mp3
enc -b 16 src8.wav mpeg25_8k.mp3
twolame --quiet -b 192 src44.wav layer2.mp2
enc -b 64 -m m -t src22.wav tail22_mono.mp3

python3 "$here/wrap.py" "$out"

: > empty.mp3
printf 'This is a text file and not audio at all.\n%.0s' $(seq 1 200) > text.mp3
head -c 65536 /dev/zero > zeros.mp3
mkdir -p folder.mp3

sox -q src44.wav -b 16 pcm16.wav
sox -q src44mono.wav -b 8 pcm8_mono.wav
sox -q src44.wav -b 24 pcm24.wav

for f in cbr128 cbr128_notag vbr vbr_noxing mpeg2_22k mpeg25_8k mode_mono; do
  mpg123 -q -w "ref_$f.wav" "$f.mp3"
done
mpg123 -q -w ref_layer2.wav layer2.mp2
mpg123 -q -w ref_layer1.wav layer1.mp1
touch "$stamp"
