"""Lays out the content server's files for a plain static HTTP server rooted at OUT_DIR.

usage: build_server.py CONTENT_DIR OUT_DIR BUNDLE_VERSION MARKETING_VERSION TIER...

Served as <base>/wbrn/production/marketingVer and <base>/wbrn/production/<bundle>/<tier>/package.zip
and .../version. Each package holds the data plists under plists/ and the tier's sprite sheet
under assets/; they unpack in front of the built-in copies.
"""
import hashlib
import io
import os
import sys
import zipfile

SHEET_FILES = ("gameplay.pvr.ccz", "gameplay.plist")
FIXED_TIME = (2020, 1, 1, 0, 0, 0)  # the same bytes from the same content, build after build


def package_entries(content_dir, tier):
    plists = os.path.join(content_dir, "plists")
    for name in sorted(os.listdir(plists)):
        yield "plists/" + name, os.path.join(plists, name)
    for name in SHEET_FILES:
        yield "assets/" + name, os.path.join(content_dir, tier, name)


def zip_bytes(entries):
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", zipfile.ZIP_DEFLATED) as archive:
        for arcname, path in entries:
            info = zipfile.ZipInfo(arcname, FIXED_TIME)
            info.external_attr = 0o644 << 16
            info.compress_type = zipfile.ZIP_DEFLATED
            with open(path, "rb") as f:
                archive.writestr(info, f.read())
    return buffer.getvalue()


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def main():
    content_dir, out_dir, bundle, marketing = sys.argv[1:5]
    root = os.path.join(out_dir, "wbrn", "production")
    write(os.path.join(root, "marketingVer"), marketing.encode())
    for tier in sys.argv[5:]:
        package = zip_bytes(package_entries(content_dir, tier))
        folder = os.path.join(root, bundle, tier)
        write(os.path.join(folder, "package.zip"), package)
        # changes whenever the package does, so clients fetch it again
        write(os.path.join(folder, "version"), ("%s.%s" % (bundle, hashlib.sha1(package).hexdigest()[:12])).encode())


if __name__ == "__main__":
    main()
