#!/usr/bin/env bash
# Writes the RTF fixtures of the journal tests again from their sources, with the real programs:
# LibreOffice Writer (libreoffice-writer-nogui) and pandoc. Run once by hand; the results are
# committed under tests/fixtures/rtf/, so the tests need neither program to read them.
set -euo pipefail
cd "$(dirname "$0")/../tests/fixtures/rtf"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
soffice --headless --convert-to rtf --outdir "$out" sources/diary.fodt sources/extras.fodt \
  sources/alphabets.fodt
cp "$out/diary.rtf" libreoffice-diary.rtf
cp "$out/extras.rtf" libreoffice-extras.rtf
cp "$out/alphabets.rtf" libreoffice-alphabets.rtf
# wordpad-*.rtf are written by hand in the form WordPad writes Greek and Cyrillic: bytes of the
# font's code page (\fcharset161, \fcharset204) or of the document's (\ansicpg1251) as \'hh.
pandoc -s -t rtf sources/notes.md -o pandoc-notes.rtf
# What our writer wrote, opened and saved again by LibreOffice. sources/haltrin-entry.rtf is
# RtfWriter's output for RtfDocuments::richEntryHtml() (tests/RtfDocuments.h); rtf_tests says
# when it no longer is, and shows the new output to put there.
cp sources/haltrin-entry.rtf "$out/resaved.rtf"
soffice --headless --convert-to rtf --outdir "$out/again" "$out/resaved.rtf"
cp "$out/again/resaved.rtf" libreoffice-resaved.rtf
# An entry with a PNG and a JPEG picture and a table, as LibreOffice writes it: the pictures are
# made by ImageMagick and embedded in the source.
cd sources
convert -size 16x8 gradient:red-blue -strip horse.png
convert -size 24x12 gradient:green-yellow -quality 90 -strip ribbon.jpg
cat > objects.fodt <<FODT
<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
  xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
  xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
  xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
  xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"
  xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
  xmlns:xlink="http://www.w3.org/1999/xlink"
  xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"
  office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.text">
 <office:font-face-decls>
  <style:font-face style:name="Arial" svg:font-family="Arial"/>
 </office:font-face-decls>
 <office:styles>
  <style:default-style style:family="paragraph">
   <style:text-properties style:font-name="Arial" fo:font-size="12pt"/>
  </style:default-style>
 </office:styles>
 <office:automatic-styles>
  <style:style style:name="Bold" style:family="text">
   <style:text-properties fo:font-weight="bold"/>
  </style:style>
  <style:style style:name="Results" style:family="table">
   <style:table-properties style:width="6cm" table:align="left"/>
  </style:style>
  <style:style style:name="Results.A" style:family="table-column">
   <style:table-column-properties style:column-width="4cm"/>
  </style:style>
  <style:style style:name="Results.B" style:family="table-column">
   <style:table-column-properties style:column-width="2cm"/>
  </style:style>
  <style:style style:name="Cell" style:family="table-cell">
   <style:table-cell-properties fo:border="0.5pt solid #000000"/>
  </style:style>
 </office:automatic-styles>
 <office:body>
  <office:text>
   <text:p>Blaze in the ring: <draw:frame draw:name="Horse" text:anchor-type="as-char" svg:width="2cm" svg:height="1cm"><draw:image><office:binary-data>$(base64 -w0 horse.png)</office:binary-data></draw:image></draw:frame> and his ribbon <draw:frame draw:name="Ribbon" text:anchor-type="as-char" svg:width="1.5cm" svg:height="0.75cm"><draw:image><office:binary-data>$(base64 -w0 ribbon.jpg)</office:binary-data></draw:image></draw:frame>.</text:p>
   <table:table table:name="Results" table:style-name="Results">
    <table:table-column table:style-name="Results.A"/>
    <table:table-column table:style-name="Results.B"/>
    <table:table-row>
     <table:table-cell table:style-name="Cell" office:value-type="string"><text:p>Hunter <text:span text:style-name="Bold">Blaze</text:span></text:p></table:table-cell>
     <table:table-cell table:style-name="Cell" office:value-type="string"><text:p>First</text:p></table:table-cell>
    </table:table-row>
    <table:table-row>
     <table:table-cell table:style-name="Cell" office:value-type="string"><text:p>Jumper</text:p></table:table-cell>
     <table:table-cell table:style-name="Cell" office:value-type="string"><text:p>Third</text:p></table:table-cell>
    </table:table-row>
   </table:table>
   <text:p>After the table.</text:p>
  </office:text>
 </office:body>
</office:document>
FODT
cd ..
soffice --headless --convert-to rtf --outdir "$out" sources/objects.fodt
cp "$out/objects.rtf" libreoffice-objects.rtf
