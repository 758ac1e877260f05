#!/usr/bin/env python3
"""A loopback stand-in for the maker's ad server (Python 3, standard library only).

    python3 tools/ad_server/serve.py [--port 8765] [--max-requests 500] [--seconds 3600]
    GLIMMORA_AD_SERVER=http://127.0.0.1:8765 ./build/glimmora

It serves the folder sample/ (our own sample rotation list, games list and pictures) on
127.0.0.1 only, and stops by itself after a number of requests or seconds. In the
lists, {SERVER} stands for the server's own address, so the pictures are asked for here
too. Run make_samples.py first if sample/mobile/banners/ has no pictures.
"""
import argparse
import functools
import http.server
import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "sample")


class Handler(http.server.SimpleHTTPRequestHandler):
    server_address_text = ""

    def do_GET(self):
        path = self.translate_path(self.path)
        if path.endswith(".xml") and os.path.isfile(path):
            with open(path, "rb") as f:
                body = f.read().replace(b"{SERVER}", self.server_address_text.encode())
            self.send_response(200)
            self.send_header("Content-Type", "application/xml")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            return
        super().do_GET()

    def list_directory(self, path):
        self.send_error(404, "No listing")
        return None


class Server(http.server.ThreadingHTTPServer):
    served = 0
    daemon_threads = False  # the last answers are finished before the server stops

    def process_request(self, request, client_address):
        self.served += 1
        super().process_request(request, client_address)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--port", type=int, default=8765, help="0 lets the system choose")
    parser.add_argument("--max-requests", type=int, default=500)
    parser.add_argument("--seconds", type=float, default=3600)
    args = parser.parse_args()

    handler = functools.partial(Handler, directory=ROOT)
    server = Server(("127.0.0.1", args.port), handler)
    Handler.server_address_text = "http://127.0.0.1:%d" % server.server_address[1]
    server.timeout = 0.5
    print("serving", ROOT, "at", Handler.server_address_text, file=sys.stderr)
    deadline = time.monotonic() + args.seconds
    while server.served < args.max_requests and time.monotonic() < deadline:
        server.handle_request()
    server.server_close()


if __name__ == "__main__":
    main()
