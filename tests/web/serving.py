"""What the browser tests share whatever the browser: the site served from its folder
on a port of its own, and waits on conditions with deadlines."""

import http.server
import os
import socket
import threading
import time


class Failure(Exception):
    """What a test expected and did not see."""


def wait_for(what, test, timeout, interval=0.05):
    """Calls test() until it returns something true and returns that; raises Failure
    naming `what` after `timeout` seconds. The last value seen is part of the message."""
    deadline = time.monotonic() + timeout
    last = None
    while True:
        last = test()
        if last:
            return last
        if time.monotonic() >= deadline:
            raise Failure("timed out after %.1f s waiting for %s (last: %r)" %
                          (timeout, what, last))
        time.sleep(interval)


class StaticServer:
    """The site folder over HTTP on 127.0.0.1 and a free port, in a thread of its own,
    until stop(); a stopped server refuses connections, as a site that is offline does."""

    def __init__(self, folder):
        folder = os.path.abspath(folder)

        class Handler(http.server.SimpleHTTPRequestHandler):
            extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map, **{
                ".wasm": "application/wasm",
                ".webmanifest": "application/manifest+json",
                ".js": "text/javascript",
            })

            def __init__(self, *args, **kwargs):
                super().__init__(*args, directory=folder, **kwargs)

            def log_message(self, *args):
                pass

        self._server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self._server.daemon_threads = True
        self.port = self._server.server_address[1]
        self.url = "http://127.0.0.1:%d/" % self.port
        self._thread = threading.Thread(target=self._server.serve_forever, daemon=True)
        self._thread.start()

    def stop(self):
        if self._server is None:
            return
        self._server.shutdown()
        self._server.server_close()
        self._thread.join()
        self._server = None

    def refuses_connections(self):
        try:
            socket.create_connection(("127.0.0.1", self.port), timeout=2).close()
            return False
        except OSError:
            return True


# Run in every document before its own scripts: a canvas, on the page or off it, gives no
# WebGL context, as where the browser has no GPU to offer one (no hardware acceleration, a
# blocklisted driver, many remote desktops). Headless browsers here still hand out WebGL
# on a software renderer, so the browser tests refuse it to every page themselves.
NO_WEBGL = r"""
(() => {
  for (const kind of [self.HTMLCanvasElement, self.OffscreenCanvas]) {
    if (!kind) continue;
    const getContext = kind.prototype.getContext;
    kind.prototype.getContext = function (type, ...rest) {
      return /^(experimental-)?webgl2?$/.test(String(type)) ? null
                                                           : getContext.call(this, type, ...rest);
    };
  }
})();
"""
