#!/usr/bin/python3
# Serves the files under the working folder over HTTPS on 127.0.0.1 for karvelo-bench's
# update download: HTTP/1.0 without a length, so the end of the connection ends each body.
# Arguments: the certificate and the key (PEM). Prints "ACCEPT 127.0.0.1:<port>".
import http.server
import os
import shutil
import ssl
import sys


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def do_GET(self):
        path = os.path.join(os.getcwd(), self.path.lstrip("/"))
        if not os.path.isfile(path):
            self.send_error(404)
            return
        self.send_response(200)
        self.end_headers()
        with open(path, "rb") as body:
            try:
                shutil.copyfileobj(body, self.wfile, 1 << 16)
            except (BrokenPipeError, ConnectionResetError, ssl.SSLError):
                pass  # the client stopped reading

    def log_message(self, *args):
        pass


context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(sys.argv[1], sys.argv[2])
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.socket = context.wrap_socket(server.socket, server_side=True)
print("ACCEPT 127.0.0.1:%d" % server.server_address[1], flush=True)
server.serve_forever()
