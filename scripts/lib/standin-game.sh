# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts that start the window program (bench/startup.sh,
# bench/screenshots.sh, tests/app/window_start.sh).
#
#   standin_game DIR
#
# Gives the program a private home under DIR (settings, caches, lock files: no
# copy of the user's is read or written) whose settings name a stand-in game
# folder DIR/game, holding only the game's program file.
standin_game() {
  local dir=$1
  export HOME="$dir/home" XDG_CONFIG_HOME="$dir/home/.config" XDG_DATA_HOME="$dir/home/.local/share"
  export XDG_CACHE_HOME="$dir/home/.cache" XDG_RUNTIME_DIR="$dir/run"
  mkdir -p "$HOME" "$XDG_CONFIG_HOME/Larkspool" "$XDG_RUNTIME_DIR" "$dir/game/Bin/Win64"
  chmod 700 "$XDG_RUNTIME_DIR"
  echo "stand-in" >"$dir/game/Bin/Win64/Anno1800.exe"
  printf '[Larkspool]\nGameLocation=%s/game\n' "$dir" >"$XDG_CONFIG_HOME/Larkspool/Larkspool.ini"
}
