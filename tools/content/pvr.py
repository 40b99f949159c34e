"""PVR v3 (RGBA8888) textures in the zlib-compressed CCZ wrapper: writer and reader."""
import struct
import zlib

PVR3_VERSION = 0x03525650
RGBA8888 = b"rgba\x08\x08\x08\x08"
CCZ_SIGNATURE = b"CCZ!"
CCZ_ZLIB = 0
CCZ_VERSION = 2


def pvr_bytes(width, height, rgba):
    """A PVR v3 file of straight (not premultiplied) RGBA rows, top row first."""
    if len(rgba) != width * height * 4:
        raise ValueError("pixel data does not match %dx%d" % (width, height))
    header = struct.pack("<II8sIIIIIIIII", PVR3_VERSION, 0, RGBA8888, 0, 0,
                         height, width, 1, 1, 1, 1, 0)
    return header + rgba


def ccz_bytes(payload):
    header = struct.pack(">4sHHII", CCZ_SIGNATURE, CCZ_ZLIB, CCZ_VERSION, 0, len(payload))
    return header + zlib.compress(payload, 6)


def write_pvr_ccz(path, width, height, rgba):
    with open(path, "wb") as f:
        f.write(ccz_bytes(pvr_bytes(width, height, rgba)))


def read_pvr_ccz(path):
    """Returns (width, height, rgba) of a file written by write_pvr_ccz; raises on anything else."""
    with open(path, "rb") as f:
        data = f.read()
    sig, kind, version, _, length = struct.unpack(">4sHHII", data[:16])
    if sig != CCZ_SIGNATURE or kind != CCZ_ZLIB or version > CCZ_VERSION:
        raise ValueError("not a plain zlib CCZ file")
    payload = zlib.decompress(data[16:])
    if len(payload) != length:
        raise ValueError("CCZ length field is %d, payload is %d" % (length, len(payload)))
    (magic, _, fmt, _, _, height, width, depth, surfaces, faces, mips,
     meta) = struct.unpack("<II8sIIIIIIIII", payload[:52])
    if magic != PVR3_VERSION or fmt != RGBA8888 or (depth, surfaces, faces, mips) != (1, 1, 1, 1):
        raise ValueError("not a single-level RGBA8888 PVR v3 texture")
    pixels = payload[52 + meta:]
    if len(pixels) != width * height * 4:
        raise ValueError("PVR pixel data has the wrong size")
    return width, height, pixels
