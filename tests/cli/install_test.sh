#!/usr/bin/env bash
# Installs the build into a temporary root (DESTDIR) and runs the installed program there: its
# version, and a batch read of the installed sample sheets with the installed engine.
set -euo pipefail
build_dir="$1"
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
# A data folder of the test's own: the window keeps its session there and holds it against a second
# instance, so a shared one would collide with other tests and with the user's own session.
export KAVRIX_DATA_DIR="$root/data"

DESTDIR="$root" cmake --install "$build_dir" --prefix /usr >/dev/null
program="$root/usr/bin/Kavrix"
app_dir="$root/usr/lib/kavrix"

for installed in "$app_dir/Kavrix" "$app_dir/libApp.so" "$app_dir/engine/omr_vision_cli/omr_vision_cli" \
                 "$root/usr/share/applications/kavrix.desktop" "$root/usr/share/icons/hicolor/256x256/apps/kavrix.png"; do
  [ -e "$installed" ] || { echo "not installed: $installed" >&2; exit 1; }
done
[ "$("$program" --version)" = "v1.0.6" ] || { echo "wrong version" >&2; exit 1; }

# The installed program must find its own engine, not the build's: no build path may leak in.
if readelf -d "$app_dir/Kavrix" "$app_dir/libApp.so" | grep -E 'R(UN)?PATH' | grep -q "$build_dir"; then
  echo "the installed program still points into the build" >&2
  exit 1
fi

samples="$app_dir/samples"
sample_count="$(find "$samples" -maxdepth 1 -type f \( -name '*.jpg' -o -name '*.png' \) | wc -l)"
[ "$sample_count" -gt 0 ] || { echo "no sample sheets installed" >&2; exit 1; }
out="$root/scan.csv"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" scan "$samples" --csv "$out" >"$root/table.txt" 2>"$root/progress.txt" || {
  cat "$root/progress.txt" >&2
  exit 1
}
grep -q "$sample_count dosya · $sample_count okundu · 0 reddedildi" "$root/table.txt" || { cat "$root/table.txt" >&2; exit 1; }
[ "$(wc -l <"$out")" -eq $((sample_count + 1)) ] || { echo "the CSV export misses sheets" >&2; exit 1; }
# The engine read them: the in-process reader reads no student number, the engine does.
if tail -n +2 "$out" | grep -q '^,'; then
  echo "sheets without a student number: the installed engine was not used" >&2
  exit 1
fi
# The window's QML is compiled into libApp.so: a program that cannot load it ends at once, one that
# did keeps running its window until the time-out ends it (124).
set +e
QT_QPA_PLATFORM=offscreen timeout 10 "$program" 2>"$root/window.txt"
window_status=$?
set -e
[ "$window_status" -eq 124 ] || { echo "the installed window did not start ($window_status)" >&2; cat "$root/window.txt" >&2; exit 1; }
echo "installed program read $sample_count sample sheets"
