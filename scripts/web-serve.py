#!/usr/bin/env python3
"""Serves the browser build's site folder (build/web) and nothing else: no listings, no paths
outside it, no dot files. Loopback unless --host names another address (a phone on the same
network). Files that scripts/web precompressed (NAME.br, NAME.gz) go out with Content-Encoding
when the browser accepts it: the wasm and data shrink to about a third."""
import argparse
import http.server
import mimetypes
import os
import sys
import urllib.parse

TYPES = {'.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
         '.data': 'application/octet-stream', '.json': 'application/manifest+json',
         '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml', '.png': 'image/png'}


def make_handler(root):
    class Handler(http.server.BaseHTTPRequestHandler):
        server_version = 'spire'
        sys_version = ''

        def resolve(self):
            name = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path).lstrip('/') or 'index.html'
            parts = name.split('/')
            if any(p in ('', '.', '..') or p.startswith('.') for p in parts):
                return None
            path = os.path.realpath(os.path.join(root, *parts))
            if not path.startswith(root + os.sep) or not os.path.isfile(path):
                return None
            if name.endswith(('.gz', '.br')):  # the compressed copies are served only as encodings
                return None
            return path

        def do_GET(self):
            self.answer(True)

        def do_HEAD(self):
            self.answer(False)

        def answer(self, body):
            path = self.resolve()
            if path is None:
                self.send_error(404)
                return
            accepted = {e.split(';')[0].strip() for e in self.headers.get('Accept-Encoding', '').split(',')}
            encoding, sent = None, path
            for enc, ext in (('br', '.br'), ('gzip', '.gz')):
                if enc in accepted and os.path.isfile(path + ext):
                    encoding, sent = enc, path + ext
                    break
            ctype = TYPES.get(os.path.splitext(path)[1]) or mimetypes.guess_type(path)[0] or 'application/octet-stream'
            try:
                with open(sent, 'rb') as f:
                    data = f.read()
            except OSError:
                self.send_error(404)
                return
            self.send_response(200)
            self.send_header('Content-Type', ctype)
            self.send_header('Content-Length', str(len(data)))
            self.send_header('Vary', 'Accept-Encoding')
            # The service worker and page must be checked on every visit; the rest is versioned by them.
            self.send_header('Cache-Control', 'no-cache')
            if encoding:
                self.send_header('Content-Encoding', encoding)
            self.end_headers()
            if body:
                self.wfile.write(data)

    return Handler


def main():
    ap = argparse.ArgumentParser(description='Serve the browser build (build/web).')
    ap.add_argument('--host', default='127.0.0.1', help='address to bind (default loopback; 0.0.0.0 for a phone on the LAN)')
    ap.add_argument('--port', type=int, default=int(os.environ.get('PORT', '8080')))
    ap.add_argument('root', nargs='?', default='build/web')
    a = ap.parse_args()
    root = os.path.realpath(a.root)
    if not os.path.isfile(os.path.join(root, 'index.html')):
        print(f'web: no index.html in {root}; run scripts/web first', file=sys.stderr)
        return 1
    httpd = http.server.ThreadingHTTPServer((a.host, a.port), make_handler(root))
    print(f'web: serving {root} on http://{a.host}:{httpd.server_address[1]}/ (Ctrl+C stops)', flush=True)
    try:
        httpd.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == '__main__':
    sys.exit(main())
