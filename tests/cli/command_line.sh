#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The command line itself: the overview and each command's help, usage
# errors, and the language of everything the CLI prints: German by default,
# English with --lang en, with an English system language or a stored setting.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/sandbox.sh"

prg="$work/prg"
mkdir -p "$prg/XMLF"
cp "$datapack"/* "$prg/XMLF/"
run() { "$cli" --program-dir "$prg" "$@" >"$work/out" 2>"$work/err"; }
has() { # file text what
    grep -qF -- "$2" "$1" || fail "$3: '$2' missing in: $(head -c 600 "$1")"
}
lacks() { # file text what
    ! grep -qF -- "$2" "$1" || fail "$3: '$2' should not be in: $(head -c 600 "$1")"
}
widest() { # file -> the length of its longest line, in characters
    python3 -c 'import sys; print(max((len(l.rstrip("\n")) for l in open(sys.argv[1], encoding="utf-8")), default=0))' "$1"
}

verbs=(add completion conditions config export fleet goods help import init load locate-game redo remove reset
       reset-conditions reset-type restore set-type ships status undo unload version write-mods)
developer_verbs=(format prepare-data)

# ---- the overview: every command on a line of its own, the global options
run --help; expect_code 0 $? "--help"
cp "$work/out" "$work/help-de"
[[ ! -s $work/err ]] || fail "--help wrote to stderr: $(cat "$work/err")"
for heading in "Aufruf: larkspool-cli [globale Optionen] BEFEHL [ARGUMENTE]" "Globale Optionen:" "Befehle:"; do
    has "$work/help-de" "$heading" "--help"
done
for option in "--program-dir ORDNER" "--game-dir ORDNER" "--lang de|en" "--version" "-h, --help"; do
    grep -qE -- "^  $option " "$work/help-de" || fail "--help does not list $option"
done
listed=$(sed -n '/^Befehle:/,/^$/p' "$work/help-de" | sed -n 's/^  \([a-z][a-z-]*\) .*/\1/p' | tr '\n' ' ')
[[ $listed == "${verbs[*]} " ]] || fail "--help lists the commands '$listed'"
listed_dev=$(sed -n '/^Befehle für Entwickler:/,/^$/p' "$work/help-de" | sed -n 's/^  \([a-z][a-z-]*\) .*/\1/p' | tr '\n' ' ')
[[ $listed_dev == "${developer_verbs[*]} " ]] || fail "--help lists the developer commands '$listed_dev'"
for same in "-h" "help"; do
    run $same; expect_code 0 $? "$same"
    cmp -s "$work/out" "$work/help-de" || fail "$same differs from --help"
done
# without a command: the overview on stderr, exit 2
"$cli" >"$work/out" 2>"$work/err"; expect_code 2 $? "no command"
[[ ! -s $work/out ]] || fail "no command wrote to stdout"
cmp -s "$work/err" "$work/help-de" || fail "no command did not print the overview on stderr"

# ---- wrapped to COLUMNS, else to 80 columns (the output is no terminal here)
(( $(widest "$work/help-de") <= 80 )) || fail "--help is $(widest "$work/help-de") columns wide without COLUMNS"
COLUMNS=50 "$cli" --help >"$work/narrow"
(( $(widest "$work/narrow") <= 50 )) || fail "--help with COLUMNS=50 is $(widest "$work/narrow") wide"
COLUMNS=200 "$cli" --help >"$work/wide"
(( $(widest "$work/wide") > 80 )) || fail "--help with COLUMNS=200 stays within 80 columns"
(( $(wc -l <"$work/narrow") > $(wc -l <"$work/wide") )) || fail "COLUMNS=50 did not wrap more than COLUMNS=200"
# the same words, whatever the width
[[ $(tr -s ' \n' '\n\n' <"$work/narrow") == "$(tr -s ' \n' '\n\n' <"$work/wide")" ]] \
    || fail "wrapping changed the words of --help"
COLUMNS=50 "$cli" set-type --help >"$work/narrow"
(( $(widest "$work/narrow") <= 50 )) || fail "set-type --help with COLUMNS=50 is $(widest "$work/narrow") wide"
# the usage wraps between its parts, never inside one
sed -n '1,/^$/p' "$work/narrow" >"$work/usage"
(( $(wc -l <"$work/usage") > 2 )) || fail "the usage of set-type did not wrap: $(cat "$work/usage")"
while IFS= read -r line; do
    [[ $(tr -cd '[' <<<"$line") == "$(tr -cd ']' <<<"$line" | tr ']' '[')" ]] \
        || fail "a usage line breaks inside brackets: '$line'"
done <"$work/usage"

# ---- each command's help
for verb in "${verbs[@]}" "${developer_verbs[@]}"; do
    run "$verb" --help; expect_code 0 $? "$verb --help"
    [[ $(head -1 "$work/out") == "Aufruf: larkspool-cli [globale Optionen] $verb"* ]] \
        || fail "$verb --help begins '$(head -1 "$work/out")'"
    has "$work/out" "-h, --help" "$verb --help"
    cp "$work/out" "$work/verb-help"
    run help "$verb"; expect_code 0 $? "help $verb"
    cmp -s "$work/out" "$work/verb-help" || fail "help $verb differs from $verb --help"
done
# (unwrapped, to find the texts whole)
export COLUMNS=300
run set-type --help
for text in "Aufruf: larkspool-cli [globale Optionen] set-type SCHIFF [--slots N] [--capacity N] [--speed N]" \
            "Argumente:" "  SCHIFF " "Optionen:" "--slots N" "Ladekammern (1 bis 8)" "--capacity N" \
            "(50 bis 5000)" "--speed N" "(0 bis 100)" "--expedition on|off" "(on, off)"; do
    has "$work/out" "$text" "set-type --help"
done
run goods --help
has "$work/out" "--category KATEGORIE" "goods --help"
has "$work/out" "(Marktwaren, Baustoffe, Bergbau, Rohstoffe, Zwischenprodukte, Markt, Baustoff, Mine, Rohstoff, Zwischenprodukt)" "goods --help"
run unload --help
has "$work/out" "unload EINTRAG PLATZ" "unload --help"
has "$work/out" "(1 bis 8)" "unload --help"
unset COLUMNS
# help wins over anything else on the line, and reads no working files
"$cli" --program-dir "$work/nowhere" add --bogus --help >"$work/out" 2>"$work/err"
expect_code 0 $? "add --bogus --help"
[[ ! -e $work/nowhere ]] || fail "a command's help touched its program folder"

# ---- --version prints what the version command prints
run --version; expect_code 0 $? "--version"
cp "$work/out" "$work/version-option"
run version; expect_code 0 $? "version"
cmp -s "$work/out" "$work/version-option" || fail "--version printed '$(cat "$work/version-option")'"
[[ $(cat "$work/out") =~ ^larkspool-cli\ [0-9]+(\.[0-9]+)+$ ]] || fail "version printed '$(cat "$work/out")'"
# help of help, in both spellings
run help help; expect_code 0 $? "help help"
has "$work/out" "Aufruf: larkspool-cli [globale Optionen] help [BEFEHL]" "help help"
cp "$work/out" "$work/help-help"
run help --help; expect_code 0 $? "help --help"
cmp -s "$work/out" "$work/help-help" || fail "help --help differs from help help"

# ---- usage errors, in German and in English: exit code, message, usage line
# code | arguments | German message | English message | usage of the command
cases=(
    "2|add|es fehlt das Argument SCHIFF|missing argument SHIP|add"
    "2|add Frachtschiff Klipper|unerwartetes Argument »Klipper«|unexpected argument 'Klipper'|add"
    "2|load 1|es fehlt das Argument WARE|missing argument GOOD|load"
    "2|fleet --bogus|unbekannte Option --bogus|unknown option --bogus|fleet"
    "2|fleet --json=ja|die Option --json nimmt keinen Wert|option --json takes no value|fleet"
    "2|goods --category|die Option --category braucht einen Wert|option --category needs a value|goods"
    "2|goods --category Fisch|--category nimmt »Fisch« nicht an; möglich: Marktwaren, Baustoffe, Bergbau, Rohstoffe, Zwischenprodukte, Markt, Baustoff, Mine, Rohstoff, Zwischenprodukt|--category does not take 'Fisch'; possible: Market goods, Building materials, Mining, Raw materials, Intermediate goods, Markt, Baustoff, Mine, Rohstoff, Zwischenprodukt|goods"
    "2|unload 1 9|PLATZ muss eine ganze Zahl von 1 bis 8 sein, nicht »9«|SLOT must be a whole number from 1 to 8, not '9'|unload"
    "2|unload 1 zwei|PLATZ muss eine ganze Zahl von 1 bis 8 sein, nicht »zwei«|SLOT must be a whole number from 1 to 8, not 'zwei'|unload"
    "2|set-type Frachtschiff|nichts zu tun: nötig ist mindestens eine der Optionen --slots, --capacity, --speed, --expedition|nothing to do: give at least one of the options --slots, --capacity, --speed, --expedition|set-type"
    "2|set-type Frachtschiff --speed schnell|--speed muss eine ganze Zahl von 0 bis 100 sein, nicht »schnell«|--speed must be a whole number from 0 to 100, not 'schnell'|set-type"
    "2|set-type Frachtschiff --expedition vielleicht|--expedition nimmt »vielleicht« nicht an; möglich: on, off|--expedition does not take 'vielleicht'; possible: on, off|set-type"
    "2|write-mods --warehouse 10|--warehouse muss eine ganze Zahl von 75 bis 5000 sein, nicht »10«|--warehouse must be a whole number from 75 to 5000, not '10'|write-mods"
    "2|set-type Frachtschiff --slots 9|--slots muss eine ganze Zahl von 1 bis 8 sein, nicht »9«|--slots must be a whole number from 1 to 8, not '9'|set-type"
    "2|conditions --money-expert 100|--money-expert muss eine ganze Zahl von 25000 bis 10000000 sein, nicht »100«|--money-expert must be a whole number from 25000 to 10000000, not '100'|conditions"
    "2|frobnicate|larkspool-cli: unbekannter Befehl »frobnicate«|larkspool-cli: unknown command 'frobnicate'|"
    "2|--bogus version|larkspool-cli: unbekannte Option --bogus|larkspool-cli: unknown option --bogus|"
    "2|ad Frachtschiff|larkspool-cli: unbekannter Befehl »ad«; meinten Sie »add«?|larkspool-cli: unknown command 'ad'; did you mean 'add'?|"
    "2|wirte-mods|larkspool-cli: unbekannter Befehl »wirte-mods«; meinten Sie »write-mods«?|larkspool-cli: unknown command 'wirte-mods'; did you mean 'write-mods'?|"
    "2|Fleet|larkspool-cli: unbekannter Befehl »Fleet«; meinten Sie »fleet«?|larkspool-cli: unknown command 'Fleet'; did you mean 'fleet'?|"
    "2|fleet --jsn|unbekannte Option --jsn; meinten Sie --json?|unknown option --jsn; did you mean --json?|fleet"
    "2|set-type Frachtschiff --slot 3|unbekannte Option --slot; meinten Sie --slots?|unknown option --slot; did you mean --slots?|set-type"
    "2|--game-di x locate-game|larkspool-cli: unbekannte Option --game-di; meinten Sie --game-dir?|larkspool-cli: unknown option --game-di; did you mean --game-dir?|"
    "2|help add fleet|larkspool-cli: unerwartetes Argument »fleet«|larkspool-cli: unexpected argument 'fleet'|"
)
cp -r "$prg/XMLF" "$work/XMLF-before"
for case in "${cases[@]}"; do
    IFS='|' read -r code arguments german english verb <<<"$case"
    for language in de en; do
        if [[ $language == de ]]; then message=$german; else message=$english; fi
        # shellcheck disable=SC2086
        run --lang "$language" $arguments; expect_code "$code" $? "--lang $language $arguments"
        [[ ! -s $work/out ]] || fail "$arguments wrote to stdout: $(cat "$work/out")"
        has "$work/err" "$message" "--lang $language $arguments"
        if [[ -n $verb && $language == de ]]; then
            has "$work/err" "Aufruf: larkspool-cli [globale Optionen] $verb" "$arguments"
            has "$work/err" "Mehr dazu: »larkspool-cli $verb --help«" "$arguments"
        elif [[ -n $verb ]]; then
            has "$work/err" "Usage: larkspool-cli [global options] $verb" "--lang en $arguments"
            has "$work/err" "More: 'larkspool-cli $verb --help'" "--lang en $arguments"
        fi
        [[ $language == de ]] || lacks "$work/err" "Aufruf" "--lang en $arguments"
    done
done
diff -r "$work/XMLF-before" "$prg/XMLF" >/dev/null || fail "a refused command line changed the working files"
# the global options before the command: a missing value
"$cli" --program-dir >"$work/out" 2>"$work/err"; expect_code 2 $? "--program-dir without a value"
has "$work/err" "die Option --program-dir braucht einen Wert" "--program-dir without a value"

# ---- forms of the command line: --name=value, "--" before arguments that look like options
run --lang=en conditions --warehouse=300; expect_code 0 $? "--warehouse=300"
grep -qE -- "^--warehouse +Warehouse capacity per good +300 " "$work/out" || fail "--warehouse=300: $(cat "$work/out")"
printf '<a><b>1</b></a>' >"$work/--odd.xml"
(cd "$work" && "$cli" --program-dir "$prg" format -- --odd.xml >"$work/out" 2>"$work/err")
expect_code 0 $? "format -- --odd.xml"
has "$work/out" "formatiert: --odd.xml" "format -- --odd.xml"

# ---- the language: --lang, the stored setting, the system language
run --lang en --help; expect_code 0 $? "--lang en --help"
cp "$work/out" "$work/help-en"
for heading in "Usage: larkspool-cli [global options] COMMAND [ARGUMENTS]" "Global options:" "Commands:" \
               "--program-dir DIR" "Print this help"; do
    has "$work/help-en" "$heading" "--lang en --help"
done
for german in "Aufruf" "Befehle" "ORDNER" "ausgeben"; do
    lacks "$work/help-en" "$german" "--lang en --help"
done
listed_en=$(sed -n '/^Commands:/,/^$/p' "$work/help-en" | sed -n 's/^  \([a-z][a-z-]*\) .*/\1/p' | tr '\n' ' ')
[[ $listed_en == "$listed" ]] || fail "the English overview lists '$listed_en'"
COLUMNS=300 run --lang en set-type --help
for text in "Usage: larkspool-cli [global options] set-type SHIP [--slots N] [--capacity N] [--speed N]" \
            "Arguments:" "Options:" "Cargo slots (1 to 8)" "(50 to 5000)"; do
    has "$work/out" "$text" "--lang en set-type --help"
done
run --lang EN --help; cmp -s "$work/out" "$work/help-en" || fail "--lang EN is not English"
run --lang de --help; cmp -s "$work/out" "$work/help-de" || fail "--lang de is not German"

# system language (no stored setting): English for an English one, German otherwise
for lang in en_US.UTF-8 en_GB.UTF-8; do
    LANG=$lang "$cli" --help >"$work/out"; cmp -s "$work/out" "$work/help-en" || fail "LANG=$lang is not English"
done
for lang in de_DE.UTF-8 C.UTF-8 C fr_FR.UTF-8; do
    LANG=$lang "$cli" --help >"$work/out"; cmp -s "$work/out" "$work/help-de" || fail "LANG=$lang is not German"
done
LANG=en_US.UTF-8 "$cli" --lang de --help >"$work/out"; cmp -s "$work/out" "$work/help-de" || fail "--lang de lost to LANG"

# the stored setting wins over the system language, --lang over both
store_settings Language=en
"$cli" --help >"$work/out"; cmp -s "$work/out" "$work/help-en" || fail "the stored setting en is not English"
"$cli" --lang de --help >"$work/out"; cmp -s "$work/out" "$work/help-de" || fail "--lang de lost to the setting"
store_settings Language=de
LANG=en_US.UTF-8 "$cli" --help >"$work/out"; cmp -s "$work/out" "$work/help-de" || fail "the stored setting de lost to LANG"
store_settings Language=xx
LANG=en_US.UTF-8 "$cli" --help >"$work/out"; cmp -s "$work/out" "$work/help-en" || fail "an unknown stored value was not ignored"
forget_settings

# config: stores what the window and the command line read, one value at a time
run config; expect_code 0 $? "config"
has "$work/out" "language (nicht gespeichert)" "config"
run config language EN; expect_code 0 $? "config language EN"
"$cli" --help >"$work/out"; cmp -s "$work/out" "$work/help-en" || fail "config language en did not make English the language"
game="$work/Anno 1800"
mkdir -p "$game/Bin/Win64"
run config game-dir "$game"; expect_code 3 $? "config game-dir without the game"
[[ $(stored_settings) == "Language=en" ]] || fail "a refused game-dir changed the settings: $(stored_settings)"
touch "$game/Bin/Win64/Anno1800.exe"
run config game-dir "$game"; expect_code 0 $? "config game-dir"
run locate-game; [[ $(cat "$work/out") == "$(native_path "$game")" ]] || fail "locate-game did not find the stored folder: $(cat "$work/out") $(cat "$work/err")"
stored_settings >"$work/settings"
has "$work/settings" "Language=en" "config game-dir kept the language"
for bad in "language" "language fr" "colour blue"; do
    # shellcheck disable=SC2086
    run config $bad; expect_code 2 $? "config $bad"
done
forget_settings

# an unknown --lang is a usage error, in the language chosen without it
for value in xx "" deutsch; do
    run --lang "$value" fleet; expect_code 2 $? "--lang '$value'"
    [[ ! -s $work/out ]] || fail "--lang '$value' ran the command: $(cat "$work/out")"
    has "$work/err" "»$value«" "--lang '$value'"
    has "$work/err" "Die Befehle und Optionen listet »larkspool-cli --help«." "--lang '$value'"
done
LANG=en_US.UTF-8 "$cli" --lang xx fleet >"$work/out" 2>"$work/err"; expect_code 2 $? "--lang xx, English system"
has "$work/err" "'larkspool-cli --help' lists the commands and options." "--lang xx, English system"
"$cli" --lang >"$work/out" 2>"$work/err"; expect_code 2 $? "--lang without a value"
has "$work/err" "die Option --lang braucht einen Wert" "--lang without a value"

# ---- names of ships, goods and categories: printed in the output's language,
# accepted in both languages whatever the output's language
run --lang en fleet; expect_code 0 $? "--lang en fleet"
[[ $(cat "$work/out") == "The fleet is empty." ]] || fail "--lang en fleet printed '$(cat "$work/out")'"
run fleet; [[ $(cat "$work/out") == "Die Flotte ist leer." ]] || fail "fleet printed '$(cat "$work/out")'"
# lang|command ("_" stands for a space within a word)|expected first line of stdout (a glob)
while IFS='|' read -r lang command expected; do
    [[ -z $lang ]] && continue
    read -ra words <<<"$command"
    words=("${words[@]//_/ }")
    run --lang "$lang" "${words[@]}"; expect_code 0 $? "--lang $lang $command"
    [[ $(head -1 "$work/out") == $expected ]] || fail "--lang $lang $command printed '$(head -1 "$work/out")'"
done <<'TABLE'
en|add Frachtschiff|????????
de|add cargo_ship|????????
en|load 1 Holz|Wood -> cargo slot 1
de|load 1 Timber|Bretter -> Ladekammer 2
en|load 2 beef|Beef -> cargo slot 1
de|load 2 BRETTER|Bretter -> Ladekammer 2
en|set-type Frachtschiff --speed 9|Cargo Ship: cargo slots 6, slot capacity 50, speed 9*
de|set-type cargo_ship --speed 8|Frachtschiff: Ladekammern 6, Ladekapazität 50, Geschwindigkeit 8*
TABLE
run --lang en fleet
[[ $(head -1 "$work/out") =~ ^Pos\ +LFNR\ +Ship\ +GUID\ +Cargo\ \(slot:good\ amount\)$ ]] \
    || fail "--lang en fleet header '$(head -1 "$work/out")'"
has "$work/out" "Cargo Ship" "--lang en fleet"
has "$work/out" "1:Wood 50, 2:Timber 50" "--lang en fleet"
lacks "$work/out" "Frachtschiff" "--lang en fleet"
run --lang de fleet
has "$work/out" "1:Holz 50, 2:Bretter 50" "--lang de fleet"
has "$work/out" "Frachtschiff" "--lang de fleet"
run --lang en ships
[[ $(head -1 "$work/out") =~ ^GUID\ +Name\ +Cargo\ slots\ +Slot\ capacity\ +Speed\ +max\.\ expedition$ ]] \
    || fail "--lang en ships header '$(head -1 "$work/out")'"
has "$work/out" "Cargo Ship" "--lang en ships"
for lang in en de; do
    for category in "Raw materials" rohstoffe Rohstoff; do
        run --lang $lang goods --category "$category"; expect_code 0 $? "--lang $lang goods --category '$category'"
        [[ $(wc -l <"$work/out") == 54 ]] || fail "--lang $lang goods --category '$category' listed $(wc -l <"$work/out") lines"
    done
done
run --lang en goods --category Mining
has "$work/out" "Quartz Sand" "--lang en goods"
has "$work/out" "Mining" "--lang en goods"
lacks "$work/out" "Quarzsand" "--lang en goods"
run --lang de goods --category Mining
has "$work/out" "Quarzsand" "--lang de goods"
has "$work/out" "Bergbau" "--lang de goods"
# German "Gold" is the ore, English "Gold" the bars: the output's language decides.
run --lang de add Frachtschiff
run --lang de load 3 Gold; [[ $(cat "$work/out") == "Gold -> Ladekammer 1" ]] || fail "--lang de load Gold: $(cat "$work/out")"
run --lang en load 3 Gold; [[ $(cat "$work/out") == "Gold -> cargo slot 2" ]] || fail "--lang en load Gold: $(cat "$work/out")"
run --lang en fleet --json
python3 - "$work/out" <<'PY' || fail "fleet --json names"
import json, sys
fleet = json.load(open(sys.argv[1], encoding="utf-8"))
third = fleet[2]
assert (third["name"], third["name_en"]) == ("Frachtschiff", "Cargo Ship"), third
assert [(s["good"], s["good_en"]) for s in third["slots"][:2]] == [("Gold", "Gold Ore"), ("Goldbarren", "Gold")], third
PY
run --lang en undo; expect_code 0 $? "--lang en undo"
# The step loaded the bars (German "Goldbarren") onto a Frachtschiff: named in English.
[[ $(cat "$work/out") == 'Undone: "Gold" loaded onto ship 3 ("Cargo Ship")' ]] \
    || fail "--lang en undo printed '$(cat "$work/out")'"
run --lang de redo; [[ $(cat "$work/out") == "Wiederholt: »Goldbarren« auf Schiff 3 (»Frachtschiff«) geladen" ]] \
    || fail "--lang de redo printed '$(cat "$work/out")'"
run --lang en load 1 Unobtainium; expect_code 1 $? "--lang en load of an unknown good"
has "$work/err" "There is no good 'Unobtainium' (see 'larkspool-cli goods')." "--lang en load of an unknown good"
echo n | "$cli" --program-dir "$prg" --lang en import "$fixtures/../../docs/presets/handelsstart.larkspool" \
    >"$work/out" 2>"$work/err"
expect_code 1 $? "declined import in English"
has "$work/err" "Load? [y/N]" "the question in English, on stderr"
[[ ! -s $work/out ]] || fail "the question went to stdout: $(cat "$work/out")"
has "$work/err" "Cancelled; nothing was changed." "declined import in English"

exit $((failures > 0))
