#!/bin/sh
# Makes the game's sounds (assets/sounds/*.ogg) with sox. Run by hand after changing a
# sound; the build does not run it. Needs sox with Ogg Vorbis support.
#
#   button_click.ogg  a short click, 30 ms
#   fall.ogg          a falling sweep, 200 ms
#   explode.ogg       a decaying burst, 420 ms
#   end_level.ogg     a rising plucked flourish, about 1 s
#   music.ogg         a 32 s loop at 120 bpm (Am F C G, twice), seamless: every bar is
#                     exactly 2 s and nothing rings over a bar line; a 4 ms fade-in keeps
#                     a restart from clicking
#
# Effects peak at -4 dBFS, the music at -11 dBFS, so the music sits under the effects.
set -eu

ROOT=$(cd "$(dirname "$0")/../.." && pwd)
OUT="$ROOT/assets/sounds"
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
mkdir -p "$OUT"
RATE="-r 44100 -c 1 -b 16"

# --- effects --------------------------------------------------------------------------
sox -n $RATE "$TMP/click.wav" synth 0.03 sine 2300 sine mix 900 fade q 0.001 0.03 0.026 gain -n -4
sox -n $RATE "$TMP/fall.wav" synth 0.2 triangle 960/240 sine mix 480/120 fade q 0.004 0.2 0.11 gain -n -4
sox -n $RATE "$TMP/boom.wav" synth 0.42 brownnoise sine mix 110/38 fade l 0.002 0.42 0.40 lowpass 1800
sox -n $RATE "$TMP/crack.wav" synth 0.42 pinknoise fade l 0.001 0.42 0.41 highpass 2500 gain -9
sox -m "$TMP/boom.wav" "$TMP/crack.wav" $RATE "$TMP/explode.wav" gain -n -4

# The flourish: five plucked notes rising a step apart, then a held chord.
i=0
for n in 3 7 10 15 19; do   # C5 E5 G5 C6 E6, in semitones from A4
    sox -n $RATE "$TMP/fl$i.wav" synth 0.7 pluck %$n fade 0 0.7 0.3 pad "$(awk "BEGIN { print $i * 0.09 }")"
    i=$((i + 1))
done
sox -n $RATE "$TMP/flchord.wav" synth 0.6 pluck %15 pluck mix %19 pluck mix %22 fade 0 0.6 0.45 pad 0.46
sox -m "$TMP"/fl[0-4].wav "$TMP/flchord.wav" $RATE "$TMP/flourish.wav" trim 0 1.05 reverb 25 fade 0 1.05 0.25 trim 0 1.05 gain -n -4

# --- music ----------------------------------------------------------------------------
# Chords as semitones from A4: root of the bass, then three pad tones.
bar() {  # bar <index> <bass> <t1> <t2> <t3> <pattern: a|b>
    idx=$1; bass=$2; t1=$3; t2=$4; t3=$5
    # bass: four plucks per bar
    sox -n $RATE "$TMP/bq.wav" synth 0.5 pluck %$bass fade 0 0.5 0.2
    sox "$TMP/bq.wav" "$TMP/bq.wav" "$TMP/bq.wav" "$TMP/bq.wav" "$TMP/bass.wav"
    # pad: a soft sine chord with a slow shimmer, faded at both bar lines
    sox -n $RATE "$TMP/pad.wav" synth 2 sine %$t1 sine mix %$t2 sine mix %$t3 tremolo 3 25 fade q 0.08 2 0.15 gain -8
    # arpeggio: eight plucked eighth notes an octave up
    if [ "$6" = a ]; then seq="$t1 $t2 $t3 $((t1 + 12)) $t3 $t2 $t3 $t2"; else seq="$((t1 + 12)) $t3 $t2 $t3 $((t2 + 12)) $t3 $((t1 + 12)) $t2"; fi
    files=""
    k=0
    for s in $seq; do
        sox -n $RATE "$TMP/a$k.wav" synth 0.25 pluck %$((s + 12)) fade 0 0.25 0.12
        files="$files $TMP/a$k.wav"
        k=$((k + 1))
    done
    # shellcheck disable=SC2086
    sox $files "$TMP/arp.wav"
    sox -m -v 0.9 "$TMP/bass.wav" -v 0.35 "$TMP/pad.wav" -v 0.55 "$TMP/arp.wav" $RATE "$TMP/bar$idx.wav" trim 0 2
}

n=0
for pat in a b; do
    for chord in "-24 -12 -9 -5" "-28 -16 -12 -9" "-21 -9 -5 -2" "-26 -14 -10 -7" \
                 "-24 -12 -9 -5" "-28 -16 -12 -9" "-21 -9 -5 -2" "-26 -14 -10 -7"; do
        # shellcheck disable=SC2086
        bar "$(printf %02d $n)" $chord $pat
        n=$((n + 1))
    done
done
sox "$TMP"/bar[0-9][0-9].wav $RATE "$TMP/music.wav" fade q 0.004 gain -n -11

# --- encode ---------------------------------------------------------------------------
sox "$TMP/click.wav" -C 5 "$OUT/button_click.ogg"
sox "$TMP/fall.wav" -C 5 "$OUT/fall.ogg"
sox "$TMP/explode.wav" -C 5 "$OUT/explode.ogg"
sox "$TMP/flourish.wav" -C 5 "$OUT/end_level.ogg"
sox "$TMP/music.wav" -C 3 "$OUT/music.ogg"

for f in button_click fall explode end_level music; do
    printf '%-14s %6.3f s  peak %s dBFS\n' "$f.ogg" "$(soxi -D "$OUT/$f.ogg")" \
        "$(sox "$OUT/$f.ogg" -n stats 2>&1 | awk '/Pk lev dB/ {print $4}')"
done
