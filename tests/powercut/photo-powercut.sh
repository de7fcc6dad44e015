#!/usr/bin/env bash
# The plates' photos through a power cut: the game plays round after round (a photo each) with
# its preferences on a loop-mounted ext4 image, and right after each photo the image file is
# copied as it stands, which is what a power cut leaves: only what reached the disk. Each copy
# is repaired like a disk after a cut (the journal replayed) and checked: every photo in it
# is a whole PNG or absent, and every photo the game had kept (the newest twelve) is there.
#   tests/powercut/photo-powercut.sh [ROUNDS [BINARY [GAME ARGS...]]]   (root: losetup, mount)
set -euo pipefail
cd "$(dirname "$0")/../.."
rounds=${1:-16}
binary=${2:-build/release/littlegrill}
extra=("${@:3}")
[ "$(id -u)" -eq 0 ] || { echo "photo-powercut: needs root (loop mount)" >&2; exit 2; }

work=$(mktemp -d /tmp/lg-powercut-XXXXXX)
mnt=$work/disk
mkdir -p "$mnt" "$work/copies"
device=
cleanup() {
  mountpoint -q "$mnt" && umount "$mnt"
  [ -n "$device" ] && losetup -d "$device" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

truncate -s 96M "$work/disk.img"
mkfs.ext4 -q -F "$work/disk.img"
device=$(losetup -f --show "$work/disk.img")
# A long commit interval: nothing reaches the disk unless the game puts it there.
mount -o commit=600 "$device" "$mnt"
mkdir -p "$mnt/game"

# Whole or broken: every chunk inside the file with its CRC, the pixels inflate to the size
# the header gives, and the end chunk is there.
check_png() {
  python3 - "$@" <<'PY'
import struct, sys, zlib
def whole(path):
    data = open(path, 'rb').read()
    if data[:8] != b'\x89PNG\r\n\x1a\n': return False
    at, idat, size = 8, b'', None
    while at + 12 <= len(data):
        length, kind = struct.unpack('>I4s', data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if len(body) != length or struct.unpack('>I', data[at + 8 + length:at + 12 + length])[0] != zlib.crc32(kind + body):
            return False
        if kind == b'IHDR': size = struct.unpack('>II', body[:8])
        if kind == b'IDAT': idat += body
        if kind == b'IEND':
            try: pixels = zlib.decompress(idat)
            except zlib.error: return False
            return size is not None and len(pixels) == size[1] * (size[0] * 4 + 1)
        at += 12 + length
    return False
bad = [p for p in sys.argv[1:] if not whole(p)]
print(' '.join(bad))
PY
}

log=$work/game.log
"$binary" --headless --autoplay --dish 1 --rounds "$rounds" --seed 1 --prefs "$mnt/game/lg.prefs" "${extra[@]}" >"$log" 2>&1 &
game=$!
copies=0
seen=0
kept=()
while kill -0 "$game" 2>/dev/null || [ "$seen" -lt "$(grep -c 'kept for the fridge' "$log")" ]; do
  count=$(grep -c 'kept for the fridge' "$log" || true)
  if [ "$count" -gt "$seen" ]; then
    # The cut: the disk as it is this moment.
    cp --sparse=always "$work/disk.img" "$work/copies/cut-$count.img"
    mapfile -t kept < <(grep -o 'plate photo plate-[0-9]* kept' "$log" | awk '{print $3}' | tail -n 12)
    printf '%s\n' "${kept[@]}" >"$work/copies/cut-$count.kept"
    seen=$count
    copies=$((copies + 1))
  fi
  sleep 0.01
done
wait "$game" || { echo "photo-powercut: the game failed"; tail -5 "$log"; exit 1; }

broken_total=0 lost_total=0 photos_total=0
for image in "$work"/copies/cut-*.img; do
  name=$(basename "$image" .img)
  e2fsck -fy "$image" >/dev/null 2>&1 || [ $? -le 2 ] || { echo "$name: the file system cannot be repaired"; exit 1; }
  check=$work/check
  mkdir -p "$check"
  mount -o loop,ro "$image" "$check"
  mapfile -t present < <(find "$check/game/plates" -maxdepth 1 -name 'plate-*.png' -type f 2>/dev/null | sort)
  broken=$(check_png "${present[@]}" | wc -w)
  [ ${#present[@]} -eq 0 ] && broken=0
  lost=0
  while read -r plate; do
    [ -f "$check/game/plates/$plate.png" ] || lost=$((lost + 1))
  done <"${image%.img}.kept"
  umount "$check"
  photos_total=$((photos_total + ${#present[@]}))
  broken_total=$((broken_total + broken))
  lost_total=$((lost_total + lost))
  echo "$name: ${#present[@]} photos, $broken broken, $lost of the kept ones missing"
done
echo "photo-powercut: $copies cuts, $photos_total photos looked at, $broken_total broken, $lost_total lost"
[ "$broken_total" -eq 0 ] && [ "$lost_total" -eq 0 ]
