#!/usr/bin/env bash
# Installs every Debian 12 package Haltrin needs to build, run and test.
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
apt-get update
apt-get install -y --no-install-recommends \
  build-essential cmake ninja-build pkgconf clang-format \
  qt6-base-dev qt6-base-dev-tools qt6-base-private-dev libsqlite3-dev \
  qt6-multimedia-dev gstreamer1.0-plugins-good \
  qt6-image-formats-plugins qt6-svg-dev qt6-qpa-plugins libmagick++-dev \
  libheif-dev libheif-examples libpng-dev netpbm valgrind \
  libhunspell-dev hunspell-en-us libsodium-dev libbenchmark-dev \
  fonts-liberation2 fonts-comic-neue \
  fonts-noto-cjk fonts-noto-color-emoji fonts-droid-fallback fonts-symbola \
  xvfb xauth xdotool poppler-utils imagemagick pandoc exiv2 \
  cups printer-driver-cups-pdf \
  dbus at-spi2-core python3-pyatspi \
  libreoffice-writer-nogui \
  desktop-file-utils appstream dpkg-dev file man-db
