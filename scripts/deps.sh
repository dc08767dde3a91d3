#!/usr/bin/env bash
# Installs, with apt-get, whatever the build, the tests and the program need
# and this machine lacks. Does nothing (and needs no network) when all is there.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-multimedia-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-comic-neue fonts-sil-andika fonts-paratype fonts-liberation fonts-dejavu-core
  fluidsynth timgm6mb-soundfont espeak-ng
  # The radio plays through Qt Multimedia's FFmpeg backend, which comes with
  # Qt Multimedia and its own dependencies. The sound test runs a PulseAudio
  # server of its own, and plays a thin station's MP3 that LAME makes.
  pulseaudio pulseaudio-utils lame
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
