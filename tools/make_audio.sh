#!/usr/bin/env bash
# Generates every sound clip of the game into assets/audio (or the audio/ folder of the assets folder
# given as $1, like every generator):
# effects and short music loops synthesised with sox, spoken words and numbers with espeak-ng,
# all mono 22050 Hz OGG Vorbis. The output is repeatable (fixed random seeds and stream serials),
# so running it again changes no committed file. docs/audio.md lists what each clip is.
#
#   tools/make_audio.sh               # writes assets/audio/*.ogg
#   tools/make_audio.sh /tmp/assets   # writes /tmp/assets/audio/*.ogg
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
OUT=${1:-$ROOT/assets}/audio
RATE=22050
FX_PEAK=-3      # dBFS peaks of effects and voices
FX_RMS=-16      # dBFS RMS ceiling of effects and voices
MUSIC_PEAK=-9   # music sits under the effects
MUSIC_RMS=-22
for tool in sox espeak-ng oggenc; do
    command -v "$tool" >/dev/null || { echo "make_audio: $tool is missing (see scripts/packages.txt)" >&2; exit 1; }
done
mkdir -p "$OUT"
W=$(mktemp -d)
trap 'rm -rf "$W"' EXIT

# ---- building blocks -----------------------------------------------------------------------------
# Every intermediate is $W/<name>.wav, mono at $RATE.
w() { echo "$W/$1.wav"; }
sx() { sox -R -V1 "$@"; }
# syn NAME SOX-SYNTH-AND-EFFECT-ARGS...: a sound from nothing.
syn() { local n=$1; shift; sx -n -r $RATE -c 1 -b 16 "$(w "$n")" synth "$@"; }
# fx NAME IN EFFECTS...: IN through sox effects.
fx() { local n=$1 in=$2; shift 2; sx "$(w "$in")" "$(w "$n.tmp")" "$@"; mv "$(w "$n.tmp")" "$(w "$n")"; }
# mixv NAME GAIN IN [GAIN IN]...: weighted mix (shorter inputs are padded with silence).
mixv() {
    local n=$1; shift
    local args=()
    while (($#)); do args+=(-v "$1" "$(w "$2")"); shift 2; done
    if ((${#args[@]} == 3)); then sx "${args[@]}" "$(w "$n")"; else sx -m "${args[@]}" "$(w "$n")"; fi
}
# at NAME IN SECONDS: IN delayed by SECONDS.
at() { sx "$(w "$2")" "$(w "$1")" pad "$3" 0; }
# concat NAME IN...: one after the other.
concat() { local n=$1; shift; local ins=(); for i in "$@"; do ins+=("$(w "$i")"); done; sx "${ins[@]}" "$(w "$n")"; }
# silence NAME SECONDS
silence() { sx -n -r $RATE -c 1 -b 16 "$(w "$1")" trim 0 "$2"; }
# hz NOTE: frequency of a note name such as A4, C#5, Bb3.
hz() {
    awk -v n="$1" 'BEGIN {
        s["C"]=0; s["C#"]=1; s["Db"]=1; s["D"]=2; s["D#"]=3; s["Eb"]=3; s["E"]=4; s["F"]=5; s["F#"]=6;
        s["Gb"]=6; s["G"]=7; s["G#"]=8; s["Ab"]=8; s["A"]=9; s["A#"]=10; s["Bb"]=10; s["B"]=11;
        name = substr(n, 1, length(n) - 1); oct = substr(n, length(n));
        printf "%.2f", 440 * 2 ^ ((12 * (oct + 1) + s[name] - 69) / 12) }'
}
# calc EXPR: floating-point arithmetic.
calc() { awk "BEGIN { printf \"%.4f\", $* }"; }

# Writes OUT/NAME.ogg from an intermediate: peaks at PEAK dBFS, and sustained sounds turned down
# until their RMS level is at most RMS dBFS, so that a held tone is not louder than a sharp hit.
emit() {
    local name=$1 in=$2 peak=${3:-$FX_PEAK} quality=${4:-3} rms=${5:-$FX_RMS}
    sx "$(w "$in")" -r $RATE -c 1 -b 16 "$(w peaked)" gain -n "$peak"
    local level; level=$(sox "$(w peaked)" -n stats 2>&1 | awk '/RMS lev dB/ { print $4 }')
    local cut; cut=$(calc "($level > $rms) ? ($rms - $level) : 0")
    sx "$(w peaked)" "$(w final)" gain "$cut"
    oggenc -Q -q "$quality" --serial 1 -o "$OUT/$name.ogg" "$(w final)"
}

# ---- instruments ---------------------------------------------------------------------------------
# Each renders one note of FREQ Hz lasting SECONDS into NAME.
bell() {  # struck metal: inharmonic partials, long ring
    local n=$1 f=$2 d=$3
    syn "$n.p1" "$d" sine "$f" fade l 0.002 "$d" "$d"
    syn "$n.p2" "$d" sine "$(calc "$f*2.76")" fade l 0.002 "$(calc "$d*0.5")" "$(calc "$d*0.5")"
    syn "$n.p3" "$d" sine "$(calc "$f*5.40")" fade l 0.002 "$(calc "$d*0.25")" "$(calc "$d*0.25")"
    mixv "$n" 0.7 "$n.p1" 0.35 "$n.p2" 0.2 "$n.p3"
}
chime() {  # bright glockenspiel: harmonic partials
    local n=$1 f=$2 d=$3
    syn "$n.p1" "$d" sine "$f" fade l 0.001 "$d" "$d"
    syn "$n.p2" "$d" sine "$(calc "$f*3")" fade l 0.001 "$(calc "$d*0.4")" "$(calc "$d*0.4")"
    mixv "$n" 0.8 "$n.p1" 0.3 "$n.p2"
}
pluck() { local n=$1 f=$2 d=$3; syn "$n" "$d" pluck "$f" fade l 0.001 "$d" "$(calc "$d*0.9")"; }
lead() {  # soft square lead
    local n=$1 f=$2 d=$3
    syn "$n" "$d" square "$f" lowpass 2400 fade t 0.01 "$d" "$(calc "$d*0.35")"
}
brass() {  # sawtooth through a low-pass, a short swell: fanfares
    local n=$1 f=$2 d=$3
    syn "$n.a" "$d" sawtooth "$f" lowpass 1800 lowpass 2600 fade q 0.03 "$d" "$(calc "$d*0.3")"
    syn "$n.b" "$d" sawtooth "$(calc "$f*1.004")" lowpass 1800 fade q 0.03 "$d" "$(calc "$d*0.3")"
    mixv "$n" 0.5 "$n.a" 0.5 "$n.b"
}
bass() { local n=$1 f=$2 d=$3; syn "$n" "$d" triangle "$f" lowpass 900 fade t 0.005 "$d" "$(calc "$d*0.3")"; }
pad() {  # slow strings: detuned saws, gentle attack
    local n=$1 f=$2 d=$3
    syn "$n.a" "$d" sawtooth "$f" lowpass 1200 fade q "$(calc "$d*0.3")" "$d" "$(calc "$d*0.3")"
    syn "$n.b" "$d" sawtooth "$(calc "$f*1.006")" lowpass 1200 fade q "$(calc "$d*0.3")" "$d" "$(calc "$d*0.3")"
    mixv "$n" 0.5 "$n.a" 0.5 "$n.b"
}
kick() { syn "$1" 0.22 sine 140-42 fade l 0 0.22 0.2; }
snare() {
    syn "$1.n" 0.16 noise highpass 1200 fade l 0 0.16 0.15
    syn "$1.t" 0.1 sine 190 fade l 0 0.1 0.09
    mixv "$1" 0.7 "$1.n" 0.4 "$1.t"
}
hat() { syn "$1" 0.05 noise highpass 7000 fade l 0 0.05 0.045; }

# seq NAME INSTRUMENT STEP "NOTE:STEPS ...": a line of notes, each STEPS x STEP seconds long
# ("R" rests). The total length is exact, so loops made of equal-length lines stay in time.
seq_line() {
    local n=$1 inst=$2 step=$3 notes=$4 i=0 parts=()
    local stepSamples; stepSamples=$(awk "BEGIN { printf \"%d\", $step * $RATE + 0.5 }")
    for tok in $notes; do
        local note=${tok%%:*} len=${tok##*:}
        local d; d=$(calc "$step*$len")
        if [[ $note == R ]]; then silence "$n.$i" "$d"; else "$inst" "$n.$i" "$(hz "$note")" "$d"; fi
        # Whole steps to the sample, so that lines of equal steps have equal length.
        fx "$n.$i" "$n.$i" pad 0 0.05 trim 0 "$((stepSamples * len))s"
        parts+=("$n.$i"); i=$((i + 1))
    done
    concat "$n" "${parts[@]}"
}
# drums NAME STEP "PATTERN": k kick, s snare, h hat, x kick+hat, . rest; one character per step.
drums() {
    local n=$1 step=$2 pattern=$3 i=0 parts=()
    step="$(awk "BEGIN { printf \"%d\", $step * $RATE + 0.5 }")s"
    kick "$n.k"; snare "$n.s"; hat "$n.h"
    mixv "$n.x" 0.8 "$n.k" 0.5 "$n.h"
    for ((c = 0; c < ${#pattern}; c++)); do
        local ch=${pattern:c:1}
        case $ch in
            k) fx "$n.$i" "$n.k" pad 0 "$step" trim 0 "$step" ;;
            s) fx "$n.$i" "$n.s" pad 0 "$step" trim 0 "$step" ;;
            h) fx "$n.$i" "$n.h" pad 0 "$step" trim 0 "$step" ;;
            x) fx "$n.$i" "$n.x" pad 0 "$step" trim 0 "$step" ;;
            *) fx "$n.$i" "$n.h" trim 0 0 pad 0 "$step" trim 0 "$step" ;;
        esac
        parts+=("$n.$i"); i=$((i + 1))
    done
    concat "$n" "${parts[@]}"
}
# arp NAME INSTRUMENT STEP NOTES...: notes one after the other, each ringing to the end.
arp() {
    local n=$1 inst=$2 step=$3; shift 3
    local total; total=$(calc "$step*$# + 0.6")
    local i=0 args=()
    for note in "$@"; do
        local d; d=$(calc "$total - $step*$i")
        "$inst" "$n.r$i" "$(hz "$note")" "$d"
        at "$n.$i" "$n.r$i" "$(calc "$step*$i")"
        args+=(1 "$n.$i"); i=$((i + 1))
    done
    mixv "$n" "${args[@]}"
}

# ---- voices --------------------------------------------------------------------------------------
# say NAME "TEXT" [PITCH] [SPEED]: an announcer line, trimmed, with a little room.
say() {
    local name=$1 text=$2 pitch=${3:-40} speed=${4:-150}
    espeak-ng -v en-us+m3 -p "$pitch" -s "$speed" -a 180 -w "$(w "$name.raw")" "$text"
    fx "$name.v" "$name.raw" rate $RATE silence 1 0.02 1% reverse silence 1 0.02 1% reverse \
        bass -2 treble +3 reverb 18 50 40 pad 0.02 0.1
    emit "$name" "$name.v"
}

# ---- bow and arrow -------------------------------------------------------------------------------
make_bow() {
    # lagong: the draw starts, a wooden creak rising in tension.
    syn cr1 0.55 sawtooth 42-70 bandpass 1100 1.2q tremolo 23 85 fade q 0.04 0.55 0.15
    syn cr2 0.55 sine 180-320 fade q 0.1 0.55 0.2
    mixv lagong 0.9 cr1 0.15 cr2
    emit lagong lagong
    # lamangong: full draw, a tight short creak and the string's click.
    syn fd1 0.3 sawtooth 70-85 bandpass 1400 1.5q tremolo 31 90 fade q 0.02 0.3 0.1
    syn fd2 0.03 noise highpass 2500 fade l 0 0.03 0.028
    at fd3 fd2 0.28
    mixv lamangong 0.9 fd1 0.6 fd3
    emit lamangong lamangong
    # chixulagong: the held draw, a quiet strained hum that loops seamlessly (2 s, whole cycles).
    syn hold1 2 sawtooth 60 bandpass 900 2q tremolo 4 30
    syn hold2 2 sine 120 tremolo 2 20
    mixv chixulagong 0.8 hold1 0.3 hold2
    emit chixulagong chixulagong -12 3 -22
    # shejian: the string twangs and the arrow whooshes off.
    syn tw1 0.45 pluck 98 fade l 0 0.45 0.43
    syn tw2 0.08 sine 70-40 fade l 0 0.08 0.07
    syn wh1 0.5 pinknoise bandpass 1800 0.8q fade q 0.03 0.5 0.4 flanger 0 3 0 80 3
    at wh2 wh1 0.03
    mixv shejian 0.8 tw1 0.6 tw2 0.45 wh2
    emit shejian shejian
    # manshe1: a full-draw shot, deeper twang and a longer whoosh.
    syn mt1 0.6 pluck 82 fade l 0 0.6 0.58
    syn mt2 0.1 sine 60-32 fade l 0 0.1 0.09
    syn mw1 0.7 pinknoise bandpass 1500 0.7q fade q 0.04 0.7 0.55 flanger 0 4 0 90 2
    at mw2 mw1 0.03
    mixv manshe1 0.8 mt1 0.7 mt2 0.5 mw2
    emit manshe1 manshe1
    # manshe2: full draw with the arrow whistling away.
    syn ms1 0.7 sine 2200-900 fade q 0.05 0.7 0.5
    at ms2 ms1 0.05
    mixv manshe2 0.7 mt1 0.6 mt2 0.35 mw2 0.25 ms2
    emit manshe2 manshe2
}

# ---- hits ----------------------------------------------------------------------------------------
make_hits() {
    # qingqingde: an arrow into wood, light.
    syn lh1 0.12 sine 230-120 fade l 0 0.12 0.11
    syn lh2 0.015 noise lowpass 3000 fade l 0 0.015 0.014
    syn lh3 0.25 pluck 520 fade l 0 0.25 0.24
    mixv qingqingde 0.8 lh1 0.6 lh2 0.2 lh3
    emit qingqingde qingqingde
    # zhongzhongde: a heavy thunk and the shaft quivering.
    syn hh1 0.25 sine 150-60 fade l 0 0.25 0.24
    syn hh2 0.03 brownnoise lowpass 1500 fade l 0 0.03 0.028
    syn hh3 0.6 sawtooth 38 lowpass 500 tremolo 19 100 fade l 0 0.6 0.58
    mixv zhongzhongde 0.9 hh1 0.7 hh2 0.35 hh3
    emit zhongzhongde zhongzhongde
    # shezhongjian: dead centre, a sharp crack, a ringing tock and a twang.
    syn ch1 0.02 noise highpass 1500 fade l 0 0.02 0.019
    syn ch2 0.4 sine 880 fade l 0 0.4 0.39
    syn ch3 0.5 pluck 196 fade l 0 0.5 0.49
    mixv shezhongjian 0.8 ch1 0.45 ch2 0.5 ch3
    emit shezhongjian shezhongjian
    # shemuban: a hollow wooden board.
    syn wb1 0.3 pluck 180 fade l 0 0.3 0.29
    syn wb2 0.08 noise bandpass 500 1q fade l 0 0.08 0.079
    syn wb3 0.2 sine 110-80 fade l 0 0.2 0.19
    mixv shemuban 0.6 wb1 0.6 wb2 0.6 wb3
    emit shemuban shemuban
    # shepanzi: a clay plate shatters.
    syn pl1 0.25 noise highpass 1800 fade l 0 0.25 0.24
    local args=(0.6 pl1) i=0
    for f in 3100 4200 2700 5300 3800 4700; do
        syn "pt$i" 0.18 sine "$f" fade l 0 0.18 0.17
        at "pd$i" "pt$i" "$(calc "0.02 + $i*0.045")"
        args+=(0.25 "pd$i"); i=$((i + 1))
    done
    mixv shepanzi "${args[@]}"
    emit shepanzi shepanzi
    # shejiuping: a glass bottle breaks and its shards tinkle.
    syn gl1 0.35 noise highpass 2500 fade l 0 0.35 0.34
    syn gl2 0.06 sine 300-120 fade l 0 0.06 0.05
    args=(0.55 gl1 0.5 gl2); i=0
    for f in 5200 6100 4400 7000 5700 3900 6600 4800; do
        syn "gt$i" 0.25 sine "$f" fade l 0 0.25 0.24
        at "gd$i" "gt$i" "$(calc "0.01 + $i*0.06")"
        args+=(0.22 "gd$i"); i=$((i + 1))
    done
    mixv shejiuping "${args[@]}"
    emit shejiuping shejiuping
    # sheshuiguo: fruit bursts with a wet splat.
    syn fr1 0.18 brownnoise lowpass 1200 fade l 0 0.18 0.17
    syn fr2 0.12 sine 400-90 fade l 0 0.12 0.11
    syn fr3 0.25 pinknoise bandpass 900 2q tremolo 35 70 fade l 0 0.25 0.24
    mixv sheshuiguo 0.7 fr1 0.5 fr2 0.4 fr3
    emit sheshuiguo sheshuiguo
}

# ---- animals -------------------------------------------------------------------------------------
make_animals() {
    # tuzi: a rabbit's two short squeaks.
    syn rb1 0.09 sine 2400-3100 fade q 0.01 0.09 0.05
    syn rb2 0.11 sine 2600-3400 fade q 0.01 0.11 0.06
    at rb3 rb2 0.16
    mixv tuzi 0.8 rb1 0.8 rb3
    emit tuzi tuzi
    # lu: a deer's nasal bleat.
    syn dr1 0.55 sawtooth 420-300 bandpass 1000 1.2q tremolo 7 40 fade q 0.04 0.55 0.25
    syn dr2 0.55 sawtooth 210-150 bandpass 700 1q fade q 0.04 0.55 0.25
    mixv lu 0.7 dr1 0.4 dr2
    emit lu lu
    # shizi: a lion's roar swelling and falling.
    syn ln1 1.6 sawtooth 95-70 lowpass 900 tremolo 11 45 overdrive 12 fade q 0.3 1.6 0.8
    syn ln2 1.6 brownnoise lowpass 700 tremolo 9 60 fade q 0.3 1.6 0.8
    mixv shizi 0.7 ln1 0.5 ln2
    emit shizi shizi
    # laoying: an eagle's screech, two calls.
    syn eg1 0.5 sawtooth 2700-1900 bandpass 2400 1q tremolo 28 35 fade q 0.02 0.5 0.25
    syn eg2 0.35 sawtooth 2500-2000 bandpass 2300 1q tremolo 28 35 fade q 0.02 0.35 0.2
    at eg3 eg2 0.6
    mixv laoying 0.8 eg1 0.7 eg3
    emit laoying laoying
    # shexiong: a bear's deep growl.
    syn br1 1.2 sawtooth 62-52 lowpass 600 tremolo 13 70 overdrive 10 fade q 0.15 1.2 0.5
    syn br2 1.2 brownnoise lowpass 450 tremolo 13 80 fade q 0.15 1.2 0.5
    mixv shexiong 0.7 br1 0.6 br2
    emit shexiong shexiong
    # xiniu: a rhino's heavy snorts.
    syn rh1 0.3 brownnoise lowpass 700 fade q 0.02 0.3 0.2
    syn rh2 0.3 sine 75-50 fade q 0.02 0.3 0.2
    mixv rh3 0.7 rh1 0.6 rh2
    at rh4 rh3 0.38
    mixv xiniu 1 rh3 1 rh4
    emit xiniu xiniu
}

# ---- interface -----------------------------------------------------------------------------------
make_ui() {
    # anniu: a crisp click.
    syn b1 0.05 sine 1300 fade l 0 0.05 0.048
    syn b2 0.008 noise highpass 3000 fade l 0 0.008 0.007
    mixv anniu 0.8 b1 0.4 b2
    emit anniu anniu
    # anniu2: a soft pop.
    syn anniu2 0.07 sine 420-950 fade q 0.002 0.07 0.05
    emit anniu2 anniu2
    # fanhui: back, a falling two-tone blip.
    syn bk1 0.06 sine 950 fade l 0.002 0.06 0.05
    syn bk2 0.08 sine 640 fade l 0.002 0.08 0.07
    concat fanhui bk1 bk2
    emit fanhui fanhui
    # zhuangbeigong: equip a bow, a twang and a latch.
    syn eb1 0.4 pluck 147 fade l 0 0.4 0.39
    syn eb2 0.03 square 1800 highpass 1000 fade l 0 0.03 0.028
    at eb3 eb2 0.05
    mixv zhuangbeigong 0.8 eb1 0.4 eb3
    emit zhuangbeigong zhuangbeigong
    # zhuangbeijian: equip an arrow, a metallic shing.
    syn ea1 0.35 noise bandpass 6000 2q fade q 0.01 0.35 0.3
    syn ea2 0.45 sine 3520 fade l 0.005 0.45 0.44
    syn ea3 0.45 sine 5280 fade l 0.005 0.3 0.29
    mixv zhuangbeijian 0.5 ea1 0.4 ea2 0.2 ea3
    emit zhuangbeijian zhuangbeijian
    # keraosihaier: a bubbly blip.
    syn keraosihaier 0.16 sine 600-1500 tremolo 40 60 fade q 0.005 0.16 0.06
    emit keraosihaier keraosihaier
    # goumai: buying, a till's ka-ching.
    syn gm1 0.06 noise bandpass 2500 1q fade l 0 0.06 0.05
    bell gm2 "$(hz E6)" 0.7
    bell gm3 "$(hz B6)" 0.8
    at gm4 gm3 0.09
    mixv goumai 0.5 gm1 0.6 gm2 0.6 gm4
    emit goumai goumai
    # xunzhao: searching for an opponent, sonar pings with echoes.
    syn sp1 0.25 sine 1040 fade l 0.005 0.25 0.24
    fx sp2 sp1 pad 0 0.5 echo 0.8 0.6 180 0.35
    concat xunzhao sp2 sp2 sp2 sp2
    emit xunzhao xunzhao
    # zhaowanle: found, a bright rising ding-ding.
    arp zhaowanle chime 0.12 E6 A6
    emit zhaowanle zhaowanle
    # jinru: into the match, a rising whoosh landing on a hit.
    syn jn1 0.6 pinknoise highpass 400 fade p 0.55 0.6 0.05 flanger 0 6 -20 70 1.5
    syn jn2 0.35 sine 110-45 fade l 0 0.35 0.34
    at jn3 jn2 0.55
    bell jn4 "$(hz C6)" 0.6
    at jn5 jn4 0.55
    mixv jinru 0.6 jn1 0.8 jn3 0.4 jn5
    emit jinru jinru
    # dedaojinbi: coins, quick shimmering chimes.
    arp dedaojinbi chime 0.07 B5 E6 G#6 B6
    emit dedaojinbi dedaojinbi
    # shengji: upgrade, a sweeping arpeggio with sparkle.
    arp sj1 chime 0.06 C5 E5 G5 C6 E6 G6 C7
    syn sj2 0.6 sine 1800-5200 tremolo 30 50 fade q 0.05 0.6 0.3
    at sj3 sj2 0.15
    mixv shengji 0.9 sj1 0.15 sj3
    emit shengji shengji
    # maijian: a prompt for more arrows, an attention ding-dong.
    bell mj1 "$(hz A5)" 0.7
    bell mj2 "$(hz E6)" 0.9
    at mj3 mj2 0.22
    mixv maijian 0.7 mj1 0.7 mj3
    emit maijian maijian
    # jiesuoguanqia: a new stage unlocked, a lock's click and a magical rise.
    syn ul1 0.04 square 900 highpass 700 fade l 0 0.04 0.035
    arp ul2 chime 0.08 G5 B5 D6 G6 B6
    at ul3 ul2 0.1
    mixv jiesuoguanqia 0.5 ul1 1 ul3
    emit jiesuoguanqia jiesuoguanqia
}

# ---- results -------------------------------------------------------------------------------------
make_results() {
    # tongpai / yinpai / jinpai: result items, one to three bells, brighter each time.
    bell tongpai "$(hz G4)" 1.2
    emit tongpai tongpai
    arp yinpai bell 0.14 C5 G5
    emit yinpai yinpai
    arp jp1 chime 0.12 E5 G5 C6
    syn jp2 0.8 sine 3000-6000 tremolo 25 60 fade q 0.05 0.8 0.5
    at jp3 jp2 0.25
    mixv jinpai 0.9 jp1 0.12 jp3
    emit jinpai jinpai
    # yingle: victory fanfare.
    seq_line yl1 brass 0.14 "C5:1 E5:1 G5:1 C6:4"
    seq_line yl2 bass 0.14 "C3:3 C3:4"
    mixv yingle 0.8 yl1 0.5 yl2
    emit yingle yingle
    # shule: defeat, a falling "wah wah wah waah".
    seq_line sl1 brass 0.3 "G4:1 F#4:1 F4:1"
    syn sl2 1.1 sawtooth "$(hz E4)" lowpass 1400 tremolo 6 60 fade q 0.03 1.1 0.5
    concat shule sl1 sl2
    emit shule shule
    # pingju: a draw, two level tones that settle nowhere.
    seq_line pingju lead 0.22 "C5:1 G4:1 C5:3"
    emit pingju pingju
    # detongpai / deyinpai / dejinpai: medal won, short jingles growing with the medal.
    arp detongpai bell 0.12 G4 C5 E5
    emit detongpai detongpai
    arp deyinpai chime 0.1 C5 E5 G5 C6
    emit deyinpai deyinpai
    seq_line dj1 brass 0.12 "C5:1 E5:1 G5:1 C6:2 G5:1 C6:4"
    arp dj2 chime 0.06 C6 E6 G6 C7
    at dj3 dj2 0.6
    mixv dejinpai 0.8 dj1 0.5 dj3
    emit dejinpai dejinpai
    # dejiangpai: a challenge reaches a medal score, sparkling rise and a bell.
    arp dk1 chime 0.05 G5 B5 D6 G6 B6 D7
    bell dk2 "$(hz G5)" 1.2
    at dk3 dk2 0.3
    mixv dejiangpai 0.8 dk1 0.6 dk3
    emit dejiangpai dejiangpai
    # tiaozhanwanle: the stage is over, a gong.
    syn go1 2.6 sine 98 fade l 0.005 2.6 2.55
    syn go2 2.2 sine 153 fade l 0.005 2.2 2.15
    syn go3 1.6 sine 231 tremolo 3 30 fade l 0.005 1.6 1.55
    syn go4 0.9 sine 347 fade l 0.005 0.9 0.85
    syn go5 0.05 brownnoise fade l 0 0.05 0.045
    mixv tiaozhanwanle 0.6 go1 0.45 go2 0.35 go3 0.25 go4 0.5 go5
    emit tiaozhanwanle tiaozhanwanle
    # chenggongguoguan: stage cleared, a longer fanfare with a drum roll.
    seq_line cg1 brass 0.13 "G4:1 C5:1 E5:1 G5:2 E5:1 G5:1 C6:6"
    seq_line cg2 bass 0.13 "C3:2 G3:2 C3:2 G3:1 C3:6"
    drums cg3 0.065 "ssssssssssssssssssssx......................."
    mixv chenggongguoguan 0.8 cg1 0.45 cg2 0.35 cg3
    emit chenggongguoguan chenggongguoguan
    # guoguanshibai: stage failed, a slow phrase sinking in a minor key.
    seq_line gf1 lead 0.26 "E5:1 D5:1 C5:1 B4:1 A4:4"
    seq_line gf2 pad 0.26 "A3:4 A3:4"
    mixv guoguanshibai 0.8 gf1 0.4 gf2
    emit guoguanshibai guoguanshibai
}

# ---- applause ------------------------------------------------------------------------------------
# applause NAME SECONDS CLAPS CROWD: CLAPS hand claps scattered over SECONDS (fading at the end)
# over a crowd murmur of weight CROWD.
applause() {
    local name=$1 secs=$2 claps=$3 crowd=$4
    RANDOM=$((claps * 7 + 11))
    local variants=()
    for v in 0 1 2 3; do
        syn "$name.c$v" 0.035 noise bandpass "$((1100 + v * 350))" 0.9q fade l 0.001 0.035 0.033
        variants+=("$name.c$v")
    done
    local args=() i
    for ((i = 0; i < claps; i++)); do
        # Drawn here, not inside $(...): bash reseeds RANDOM in every subshell.
        local r1=$RANDOM r2=$RANDOM r3=$RANDOM
        local t; t=$(calc "($r1 / 32768.0) ^ 1.4 * $secs * 0.92")
        local g; g=$(calc "0.25 + ($r2 / 32768.0) * 0.35")
        at "$name.p$i" "${variants[$((r3 % 4))]}" "$t"
        args+=("$g" "$name.p$i")
    done
    syn "$name.crowd" "$secs" pinknoise bandpass 1400 0.7q fade q 0.1 "$secs" "$(calc "$secs*0.5")"
    args+=("$crowd" "$name.crowd")
    sx -m $(for ((i = 0; i < ${#args[@]}; i += 2)); do echo -v "${args[i]}" "$(w "${args[i + 1]}")"; done) \
        "$(w "$name.mix")" fade q 0.02 "$secs" "$(calc "$secs*0.35")"
    emit "$name" "$name.mix"
}
make_applause() {
    applause gudazhang 4.0 140 0.5
    applause guzhongzhang 3.5 90 0.35
    applause guzhongdengzhang 3.0 55 0.25
    applause guxiaozhang 2.5 24 0.12
}

# ---- wind ----------------------------------------------------------------------------------------
make_wind() {
    # xiaofeng: a light breeze.
    syn xf1 3.5 pinknoise lowpass 700 tremolo 0.6 50 fade q 1 3.5 1.2
    emit xiaofeng xf1 -8 3 -22
    # dafeng: a strong gusting wind with a whistle.
    syn df1 4 brownnoise lowpass 900 tremolo 0.8 70 fade q 0.6 4 1.2
    syn df2 4 pinknoise bandpass 1300 6q tremolo 0.5 60 fade q 0.8 4 1.4
    mixv dafeng 0.8 df1 0.4 df2
    emit dafeng dafeng -4
}

# ---- voices --------------------------------------------------------------------------------------
make_voices() {
    local words=(zero one two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen)
    for n in $(seq 1 15); do
        if ((n == 1)); then say "$n" "One point!" 42 140; else say "$n" "${words[n]} points!" 42 140; fi
    done
    say hao1 "Great!" 55 140
    say hao2 "Perfect!" 58 135
    say hao3 "Fantastic!" 60 135
    say hao4 "Wonderful!" 62 130
    say hao5 "Unbelievable!" 65 130
    say niyinglea "You win!" 50 140
    say nishuleya "You lose." 30 130
    say zhunbeia "Ready?" 45 140
    say kaishi "Go!" 55 150
    say bisaiwan "Finish!" 48 140
    say pingjulea "It's a draw." 40 140
    say shijiandaole "Time's up!" 45 140
}

# ---- music: short loops --------------------------------------------------------------------------
# music NAME STEP "MELODY" INSTRUMENT "BASS" "DRUMS" [PAD-LINE]: layers of equal length mixed
# into one seamless loop.
music() {
    local name=$1 step=$2 melody=$3 inst=$4 bassline=$5 pattern=$6 padline=${7:-}
    seq_line "$name.m" "$inst" "$step" "$melody"
    seq_line "$name.b" bass "$step" "$bassline"
    local layers=(0.55 "$name.m" 0.45 "$name.b")
    if [[ -n $pattern ]]; then drums "$name.d" "$step" "$pattern"; layers+=(0.7 "$name.d"); fi
    if [[ -n $padline ]]; then seq_line "$name.p" pad "$step" "$padline"; layers+=(0.25 "$name.p"); fi
    local lengths; lengths=$(for ((i = 1; i < ${#layers[@]}; i += 2)); do soxi -s "$(w "${layers[i]}")"; done | sort -u | wc -l)
    if ((lengths != 1)); then echo "make_audio: the layers of $name differ in length" >&2; exit 1; fi
    mixv "$name.mix" "${layers[@]}"
    emit "$name" "$name.mix" "$MUSIC_PEAK" 2 "$MUSIC_RMS"
}
make_music() {
    local beat8="x.h.s.h.x.h.s.hh"   # one bar in eighths
    # BGM_LOBBY: the menus, cheerful and bouncy (C major, ~116 bpm).
    music BGM_LOBBY 0.26 \
        "E5:2 G5:2 C6:2 G5:2 A5:2 G5:2 E5:4 F5:2 A5:2 D6:2 A5:2 G5:2 F5:2 E5:2 D5:2 \
         E5:2 G5:2 C6:2 E6:2 D6:2 C6:2 A5:4 B5:2 G5:2 A5:2 B5:2 C6:8" pluck \
        "C3:4 G3:4 A3:4 E3:4 F3:4 C3:4 G3:4 G3:4 C3:4 G3:4 A3:4 E3:4 F3:4 G3:4 C3:8" \
        "$beat8$beat8$beat8$beat8"
    # Archery: match music 1, driving and upbeat (D major, ~128 bpm).
    music Archery 0.235 \
        "D5:1 F#5:1 A5:2 F#5:1 A5:1 D6:2 C#6:2 A5:2 B5:4 A5:1 G5:1 F#5:2 G5:2 E5:2 A5:8 \
         D5:1 F#5:1 A5:2 F#5:1 A5:1 D6:2 E6:2 D6:2 B5:4 G5:2 A5:2 F#5:2 E5:2 D5:8" lead \
        "D3:2 D3:2 A2:2 A2:2 B2:2 B2:2 G2:2 A2:2 D3:2 D3:2 A2:2 A2:2 B2:2 G2:2 A2:2 A2:2 \
         D3:2 D3:2 A2:2 A2:2 B2:2 B2:2 G2:2 A2:2 D3:2 D3:2 A2:2 A2:2 B2:2 G2:2 A2:2 D3:2" \
        "xhshxhshxhshxhsh""xhshxhshxhshxhsh""xhshxhshxhshxhsh""xhshxhshxhshxhsh"
    # xuedi: match music 2, a bright snowfield with bells (G major, calm).
    music xuedi 0.3 \
        "G5:2 D6:2 B5:2 G5:2 A5:2 C6:2 B5:4 E5:2 G5:2 C6:2 B5:2 A5:4 D5:4 \
         G5:2 D6:2 B5:2 G5:2 A5:2 C6:2 E6:4 D6:2 B5:2 A5:2 F#5:2 G5:8" chime \
        "G2:8 C3:8 E3:8 D3:8 G2:8 C3:8 D3:8 G2:8" \
        "" "G3:8 C4:8 E4:8 D4:8 G3:8 C4:8 D4:8 G3:8"
    # xiaxue: match music 3, falling snow, gentle and slow (F major).
    music xiaxue 0.36 \
        "A5:3 G5:1 F5:2 C5:2 D5:3 E5:1 F5:4 G5:3 F5:1 E5:2 C5:2 D5:4 C5:4 \
         A5:3 G5:1 F5:2 A5:2 Bb5:3 A5:1 G5:4 E5:2 G5:2 F5:2 E5:2 F5:8" pluck \
        "F2:8 Bb2:8 C3:8 F2:8 F2:8 Bb2:8 C3:8 F2:8" \
        "" "F3:8 Bb3:8 C4:8 A3:8 F3:8 Bb3:8 C4:8 F3:8"
    # yewan: match music 4, night, tense and low (A minor, ticking hats).
    music yewan 0.25 \
        "A4:2 R:2 C5:2 B4:2 A4:2 R:2 E4:4 F4:2 R:2 A4:2 G#4:2 E4:8 \
         A4:2 R:2 C5:2 D5:2 E5:2 R:2 D5:2 C5:2 B4:2 G#4:2 A4:2 B4:2 A4:8" lead \
        "A2:2 A2:2 A2:2 A2:2 A2:2 A2:2 A2:2 A2:2 F2:2 F2:2 F2:2 F2:2 E2:2 E2:2 E2:2 E2:2 \
         A2:2 A2:2 A2:2 A2:2 A2:2 A2:2 A2:2 A2:2 F2:2 F2:2 E2:2 E2:2 A2:2 A2:2 A2:2 A2:2" \
        "k.h.h.h.k.h.h.hhk.h.h.h.k.h.s.h.k.h.h.h.k.h.h.hhk.h.h.h.k.h.s.h." \
        "A3:16 F3:8 E3:8 A3:16 F3:4 E3:4 A3:8"
    # lundun: match music 5, a jaunty city march (Bb major, snare on the off-beats).
    music lundun 0.24 \
        "F5:2 F5:1 G5:1 F5:2 D5:2 Eb5:2 Eb5:1 F5:1 Eb5:2 C5:2 D5:2 F5:2 Bb5:2 A5:2 G5:4 F5:4 \
         F5:2 F5:1 G5:1 F5:2 D5:2 Eb5:2 G5:1 F5:1 Eb5:2 C5:2 D5:2 C5:2 A4:2 C5:2 Bb4:8" brass \
        "Bb2:4 F2:4 Eb3:4 F2:4 Bb2:4 Eb3:4 F2:8 Bb2:4 F2:4 Eb3:4 F2:4 Bb2:4 F2:4 Bb2:8" \
        "k.s.k.s.k.s.k.s.k.s.k.s.k.s.ksss""k.s.k.s.k.s.k.s.k.s.k.s.k.s.ksss"
    # xiayu: rain scene music, soft keys under steady rain (D minor).
    seq_line xy.m pluck 0.33 \
        "D5:2 F5:2 A5:4 G5:2 F5:2 E5:4 D5:2 F5:2 A5:2 C6:2 Bb5:4 A5:4 \
         D5:2 F5:2 A5:4 G5:2 E5:2 C5:4 D5:2 E5:2 F5:2 E5:2 D5:8"
    seq_line xy.p pad 0.33 "D3:8 Bb2:8 F3:8 A2:8 D3:8 C3:8 Bb2:8 D3:8"
    local len; len=$(soxi -D "$(w xy.m)")
    syn xy.r "$len" pinknoise highpass 900 lowpass 6000
    syn xy.d "$len" brownnoise lowpass 400 tremolo 0.25 30
    mixv xy.mix 0.55 xy.m 0.3 xy.p 0.12 xy.r 0.1 xy.d
    emit xiayu xy.mix "$MUSIC_PEAK" 2 "$MUSIC_RMS"
}

make_bow
make_hits
make_animals
make_ui
make_results
make_applause
make_wind
make_voices
make_music
echo "make_audio: $(ls "$OUT"/*.ogg | wc -l) clips in $OUT ($(du -sh "$OUT" | cut -f1))"
