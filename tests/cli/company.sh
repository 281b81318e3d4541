#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Several processes on one working folder: one writer at a time (a second one
# waits for the lock and then goes on, or gives up with a message and changes
# nothing), every success visible afterwards; folders with the tag that the
# program did not write stay in the mods folder; output that cannot be
# written is a failure.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/sandbox.sh"

# Hundreds of commits, each waiting for the disk: on a memory file system
# where there is one, since what is tested here is the order of the
# processes, not the disk.
place=$work
if [[ -d /dev/shm && -w /dev/shm ]]; then
    place=$(mktemp -d -p /dev/shm)
    trap 'rm -rf "$work" "$place"' EXIT
fi
prg="$place/prg"
mkdir -p "$prg/XMLF"
cp "$datapack"/* "$prg/XMLF/"
game="$work/Anno 1800"
mods="$game/mods"
mkdir -p "$game/Bin/Win64" "$mods"
touch "$game/Bin/Win64/Anno1800.exe"
cli() { "$cli" --program-dir "$prg" --game-dir "$game" "$@"; }
fleet_size() { grep -c '<LFNR>' "$prg/XMLF/StartShips.xml"; }

for i in 1 2 3 4 5; do cli add Schoner >/dev/null 2>"$work/err" || fail "set-up add $i: $(cat "$work/err")"; done

# ---- a process holding the lock makes another wait, then give up changing nothing
# (the holder takes the lock with flock; the Windows program's lock is
# LockFileEx, which a Linux process cannot hold: the writers below meet it)
if linux_only "a lock held by flock from outside the program"; then
    cp "$prg/XMLF/StartShips.xml" "$work/before.xml"
    # the holder is the sleep itself, so ending it releases the lock at once
    (exec 9>"$prg/larkspool.lock" && flock 9 && exec sleep 30) &
    holder=$!
    for _ in $(seq 100); do flock -n "$prg/larkspool.lock" true || break; sleep 0.05; done
    LARKSPOOL_LOCK_WAIT_MS=200 cli add Schoner >/dev/null 2>"$work/err"; code=$?
    expect_code 1 $code "add while another process holds the lock"
    grep -q "anderes Larkspool-Programm" "$work/err" || fail "lock refusal said '$(cat "$work/err")'"
    cmp -s "$work/before.xml" "$prg/XMLF/StartShips.xml" || fail "a refused add changed the fleet"
    kill "$holder"; wait "$holder" 2>/dev/null
fi

# ---- writers at once, many times: each round starts three writers together
# (two adds and a removal, or an add and two removals: three concurrent
# pairs a round, 210 in all); the fleet grows by the adds that succeeded and
# shrinks by the removals that did, nothing else
rounds=${COMPANY_ROUNDS:-70}
bad=0
for ((i = 0; i < rounds; i++)); do
    before=$(fleet_size)
    if ((i % 2 == 0)); then verbs=(add add remove); else verbs=(add remove remove); fi
    pids=()
    for k in 0 1 2; do
        if [[ ${verbs[k]} == add ]]; then
            cli add Schoner >/dev/null 2>"$work/err-$k" & pids+=($!)
        else
            cli remove 1 >/dev/null 2>"$work/err-$k" & pids+=($!)
        fi
    done
    added=0 removed=0 failed=0
    for k in 0 1 2; do
        wait "${pids[k]}"
        if (($? != 0)); then failed=$((failed + 1)); elif [[ ${verbs[k]} == add ]]; then added=$((added + 1)); else removed=$((removed + 1)); fi
    done
    after=$(fleet_size)
    if ((after != before + added - removed || failed != 0)); then
        bad=$((bad + 1))
        ((bad <= 3)) && fail "round $i: fleet $before -> $after, +$added -$removed, $failed failed: $(cat "$work"/err-*)"
    fi
done
((bad == 0)) || fail "$bad of $rounds rounds lost or invented a change"
[[ ! -e "$prg/XMLF/larkspool.journal" ]] || fail "a journal was left behind"
# Every step of the pairs is in the history: undo goes back step by step.
cli undo >/dev/null 2>"$work/err" || fail "undo after the pairs: $(cat "$work/err")"

# ---- the mod run beside a reading command: never a half change
cli write-mods >/dev/null 2>"$work/err" || fail "first write-mods: $(cat "$work/err")"
for ((i = 0; i < 20; i++)); do
    cli write-mods >/dev/null 2>"$work/err-a" & a=$!
    cli status >/dev/null 2>"$work/err-b" & b=$!
    wait $a; ca=$?
    wait $b; cb=$?
    ((ca == 0 && cb == 0)) || { fail "write-mods ∥ status $i: $ca ($(cat "$work/err-a")) / $cb ($(cat "$work/err-b"))"; break; }
done
[[ ! -e "$prg/XMLF/larkspool.journal" ]] || fail "write-mods left a journal"
cli status >"$work/out" 2>"$work/err" || fail "status after the runs: $(cat "$work/err")"
grep -qi "aktuell" "$work/out" || fail "the mods are not current after the runs: $(cat "$work/out")"

# ---- folders with the tag that Larkspool did not write are left alone
for name in "[startships] meine Notizen" "[StartShips]-Backup 2023" "My [StartShips] backup"; do
    mkdir -p "$mods/$name"
    echo mine >"$mods/$name/notes.txt"
done
# one of ours, from a run whose records are gone: known by its descriptor
cp -r "$mods/[StartShips] Values" "$work/values-copy"
cli write-mods >"$work/out" 2>"$work/err"; code=$?
expect_code 0 $code "write-mods beside foreign folders"
for name in "[startships] meine Notizen" "[StartShips]-Backup 2023" "My [StartShips] backup"; do
    [[ $(cat "$mods/$name/notes.txt" 2>/dev/null) == mine ]] || fail "write-mods touched »$name«"
    grep -qF "»$name«: nicht von Larkspool geschrieben, nicht entfernt" "$work/err" || fail "write-mods did not name »$name«"
done
cp -r "$work/values-copy" "$mods/[StartShips] Alt"
cli reset --yes >"$work/out" 2>"$work/err"; code=$?
expect_code 0 $code "reset beside foreign folders"
for name in "[startships] meine Notizen" "[StartShips]-Backup 2023" "My [StartShips] backup"; do
    [[ $(cat "$mods/$name/notes.txt" 2>/dev/null) == mine ]] || fail "reset touched »$name«"
    grep -qF "»$name«: nicht von Larkspool geschrieben, nicht entfernt" "$work/out" || fail "reset did not name »$name«"
done
[[ ! -e "$mods/[StartShips] Values" ]] || fail "reset left the values mod"
[[ ! -e "$mods/[StartShips] Alt" ]] || fail "reset left a folder with the program's descriptor"
grep -qF "Entfernt: [StartShips] Values" "$work/out" || fail "reset did not report the values mod: $(cat "$work/out")"

# ---- export writes into a regular file only, and asks before replacing one
out="$work/presets"
mkdir -p "$out/real" "$out/folder.larkspool"
echo old >"$out/real/kept.larkspool"
targets=(folder)
# Named pipes and symbolic links of Linux are no files of Windows' kinds
# (Wine shows a pipe as a file and follows links itself).
if linux_only "export onto a named pipe and through symbolic links"; then
    ln -s "$out/real/kept.larkspool" "$out/link.larkspool"
    ln -s "$out/real/missing.larkspool" "$out/dangling.larkspool"
    mkfifo "$out/pipe.larkspool"
    targets+=(pipe dangling)
fi
for target in "${targets[@]}"; do
    cli export --force "$out/$target.larkspool" >/dev/null 2>"$work/err" </dev/null; code=$?
    expect_code 1 $code "export onto $target"
    grep -q "Die Vorlage kann nicht nach" "$work/err" || fail "export onto $target said '$(cat "$work/err")'"
done
[[ -d "$out/folder.larkspool" ]] || fail "a refused export changed its target"
if ((!under_wine)); then
    [[ -p "$out/pipe.larkspool" && ! -e "$out/real/missing.larkspool" ]] || fail "a refused export changed its target"
    echo n | cli export "$out/link.larkspool" >/dev/null 2>"$work/err"; code=$?
    expect_code 1 $code "export onto an existing preset, declined"
    [[ $(cat "$out/real/kept.larkspool") == old ]] || fail "a declined export replaced the preset"
    cli export --force "$out/link.larkspool" >/dev/null 2>"$work/err"; code=$?
    expect_code 0 $code "export --force through a link"
    [[ -L "$out/link.larkspool" ]] || fail "export replaced the link by a file"
    grep -q '"fleet"' "$out/real/kept.larkspool" || fail "export did not write the link's target"
else
    echo n | cli export "$out/real/kept.larkspool" >/dev/null 2>"$work/err"; code=$?
    expect_code 1 $code "export onto an existing preset, declined"
    [[ $(cat "$out/real/kept.larkspool") == old ]] || fail "a declined export replaced the preset"
fi
echo j | cli export "$out/real/kept.larkspool" >/dev/null 2>"$work/err"; code=$?
expect_code 0 $code "export onto an existing preset, confirmed"

# ---- output that cannot be written is a failure
if [[ -w /dev/full ]]; then
    cli ships --json >/dev/full 2>"$work/err"; code=$?
    expect_code 1 $code "ships --json > /dev/full"
    grep -q "Ausgabe kann nicht geschrieben werden" "$work/err" || fail "a lost output said '$(cat "$work/err")'"
else
    fail "no /dev/full to write to"
fi

exit $((failures > 0))
