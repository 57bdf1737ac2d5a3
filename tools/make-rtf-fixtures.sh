#!/usr/bin/env bash
# Writes the RTF fixtures of the journal tests again from their sources, with the real programs:
# LibreOffice Writer (libreoffice-writer-nogui) and pandoc. Run once by hand; the results are
# committed under tests/fixtures/rtf/, so the tests need neither program to read them.
set -euo pipefail
cd "$(dirname "$0")/../tests/fixtures/rtf"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
soffice --headless --convert-to rtf --outdir "$out" sources/diary.fodt sources/extras.fodt
cp "$out/diary.rtf" libreoffice-diary.rtf
cp "$out/extras.rtf" libreoffice-extras.rtf
pandoc -s -t rtf sources/notes.md -o pandoc-notes.rtf
# What our writer wrote, opened and saved again by LibreOffice. sources/haltrin-entry.rtf is
# RtfWriter's output for RtfDocuments::richEntryHtml() (tests/RtfDocuments.h); rtf_tests says
# when it no longer is, and shows the new output to put there.
cp sources/haltrin-entry.rtf "$out/resaved.rtf"
soffice --headless --convert-to rtf --outdir "$out/again" "$out/resaved.rtf"
cp "$out/again/resaved.rtf" libreoffice-resaved.rtf
