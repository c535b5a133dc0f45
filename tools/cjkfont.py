#!/usr/bin/python3
"""Makes the CJK fonts of fonts/: for Japanese, Korean and Simplified Chinese, the Noto Sans
CJK face of that language (Debian's fonts-noto-cjk) cut down to the characters its catalog
uses, plus printable ASCII. Run it (tools/po.sh font) after a change to those catalogs; the
game's text test fails on any character a font lacks. Needs python3-fonttools and
fonts-noto-cjk (installed here when missing, as root).

    tools/cjkfont.py [--source DIR] [--out DIR]
"""
import argparse
import os
import subprocess
import sys

# Catalog, face in the collection (0 JP, 1 KR, 2 SC), file stem.
FACES = (("ja", 0, "GemfallCJK-ja"), ("ko", 1, "GemfallCJK-ko"), ("zh_CN", 2, "GemfallCJK-zh_CN"))
WEIGHTS = ("Regular", "Bold")
# Beyond the catalogs: printable ASCII, and marks the windows draw themselves.
EXTRA = "".join(chr(c) for c in range(0x20, 0x7F)) + "★…×·•→←↑↓©®™「」、。！？：；（）・ー〜"


def ensure(module_ok, package):
    if module_ok:
        return
    if os.geteuid() == 0:
        subprocess.run(["apt-get", "update", "-qq"], check=True)
        subprocess.run(["apt-get", "install", "-y", "-qq", "--no-install-recommends", package], check=True,
                       env=dict(os.environ, DEBIAN_FRONTEND="noninteractive"))
    else:
        sys.exit("cjkfont: install %s (apt-get install %s)" % (package, package))



def catalog_text(path):
    """Every translated text of a .po file, run together."""
    out = []
    in_str = False
    with open(path, encoding="utf-8") as f:
        for line in f:
            t = line.strip()
            if t.startswith("msgstr"):
                in_str = True
                out.append(t[t.index('"'):] if '"' in t else "")
            elif t.startswith('"') and in_str:
                out.append(t)
            else:
                in_str = False
    return "".join(s.strip().strip('"') for s in out).replace("\\n", "\n").replace('\\"', '"')


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--source", default="/usr/share/fonts/opentype/noto")
    p.add_argument("--out", default="fonts")
    p.add_argument("--po", default="po")
    a = p.parse_args()
    try:
        import fontTools  # noqa: F401
        have = True
    except ImportError:
        have = False
    ensure(have, "python3-fonttools")
    ensure(os.path.exists(os.path.join(a.source, "NotoSansCJK-Regular.ttc")), "fonts-noto-cjk")
    from fontTools import subset
    from fontTools.ttLib import TTFont

    os.makedirs(a.out, exist_ok=True)
    for code, face, stem in FACES:
        po = os.path.join(a.po, code + ".po")
        text = catalog_text(po) if os.path.exists(po) else ""
        chars = sorted(set(text + EXTRA) - {"\n", "\t"})
        for weight in WEIGHTS:
            src = os.path.join(a.source, "NotoSansCJK-%s.ttc" % weight)
            font = TTFont(src, fontNumber=face, lazy=False)
            opts = subset.Options()
            opts.layout_features = ["kern", "palt", "vert", "locl", "liga", "ccmp"]
            opts.hinting = False
            opts.name_IDs = ["*"]
            opts.name_languages = ["*"]
            opts.notdef_outline = True
            opts.recalc_bounds = True
            sub = subset.Subsetter(options=opts)
            sub.populate(unicodes=[ord(c) for c in chars])
            sub.subset(font)
            dst = os.path.join(a.out, "%s-%s.otf" % (stem, weight))
            font.save(dst)
            print("cjkfont: %s: %d characters, %d bytes (from %s face %d, %d bytes)"
                  % (dst, len(chars), os.path.getsize(dst), src, face, os.path.getsize(src)))


if __name__ == "__main__":
    main()
