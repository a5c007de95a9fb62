#!/usr/bin/env python3
"""A local FTP server for the upload tests: one user, one root folder, on a free port it writes into
the port file once it listens. --stop-after N ends the server at the first command after the N-th upload, as a
server that goes away in the middle of a batch."""
import argparse
import logging
import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--root", required=True)
    p.add_argument("--user", required=True)
    p.add_argument("--password", required=True)
    p.add_argument("--port-file", required=True)
    p.add_argument("--log", required=True)
    p.add_argument("--stop-after", type=int, default=0)
    a = p.parse_args()

    logging.basicConfig(filename=a.log, level=logging.INFO)
    authorizer = DummyAuthorizer()
    authorizer.add_user(a.user, a.password, a.root, perm="elradfmw")

    uploads = [0]

    class Handler(FTPHandler):
        def on_file_received(self, path):
            uploads[0] += 1

        # Goes at the first command after the last upload, once that upload's reply is out.
        def pre_process_command(self, line, cmd, arg):
            if a.stop_after and uploads[0] >= a.stop_after:
                os._exit(0)
            return super().pre_process_command(line, cmd, arg)

    Handler.authorizer = authorizer
    Handler.passive_ports = None
    server = FTPServer(("127.0.0.1", 0), Handler)
    port = server.socket.getsockname()[1]
    tmp = a.port_file + ".tmp"
    with open(tmp, "w") as f:
        f.write(str(port))
    os.rename(tmp, a.port_file)
    sys.stdout.flush()
    server.serve_forever()


if __name__ == "__main__":
    main()
