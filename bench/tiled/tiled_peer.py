#!/usr/bin/env python3
# The parse-only peer of the map reader: Python's standard library reading a Tiled map's tile
# layers into arrays of cell ids (xml.etree for the XML; base64 and zlib, or the CSV text),
# nothing else. Prints the best time of one read in milliseconds (best of 3 runs of N reads).
# bench_tiled runs it on the same file in the same run and reports ours / this.
#   python3 bench/tiled/tiled_peer.py MAP.tmx [N]
import array
import base64
import sys
import timeit
import xml.etree.ElementTree as ET
import zlib


def load(path):
    layers = []
    for layer in ET.parse(path).getroot().iter('layer'):
        data = layer.find('data')
        encoding, compression = data.get('encoding'), data.get('compression')
        if encoding == 'csv':
            cells = array.array('I', map(int, data.text.split(',')))
        elif encoding == 'base64':
            raw = base64.b64decode(data.text.strip())
            if compression == 'zlib':
                raw = zlib.decompress(raw)
            elif compression:
                raise ValueError('unsupported compression ' + compression)
            cells = array.array('I')
            cells.frombytes(raw)
        else:
            raise ValueError('unsupported encoding %r' % encoding)
        layers.append(cells)
    return layers


def main():
    path = sys.argv[1]
    n = int(sys.argv[2]) if len(sys.argv) > 2 else 100
    print(min(timeit.repeat(lambda: load(path), number=n, repeat=3)) / n * 1000)


if __name__ == '__main__':
    main()
