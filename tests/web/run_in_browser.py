#!/usr/bin/python3
"""Runs a GoogleTest program built for the browser (PROGRAM.js beside PROGRAM.wasm, with
Qt's loader) in a page of headless Chromium and passes on its verdict: the tables that
need a Qt platform and fonts run on the page's own. Usage: run_in_browser.py PROGRAM.js
QTLOADER.js"""

import os
import shutil
import sys
import tempfile

import cdp

PAGE = """<!doctype html>
<html><head><meta charset="utf-8"></head>
<body style="margin:0"><div id="screen" style="width:1280px;height:800px"></div>
<script src="%(name)s.js"></script>
<script src="qtloader.js"></script>
<script>
  window.testEnded = null;
  qtLoad({qt: {
    containerElements: [document.getElementById("screen")],
    entryFunction: window.%(name)s_entry,
    onExit: function (exit) { window.testEnded = exit.crashed ? 1 : exit.code; },
  }}).catch(function (error) { console.error("error: " + error); window.testEnded = 1; });
</script></body></html>
"""


def main():
    program, qtloader = sys.argv[1:3]
    name = os.path.basename(program)[:-len(".js")]
    with tempfile.TemporaryDirectory() as folder:
        for path in (program, program[:-len(".js")] + ".wasm", qtloader):
            shutil.copy(path, folder)
        with open(os.path.join(folder, "index.html"), "w") as page_file:
            page_file.write(PAGE % {"name": name})
        server = cdp.StaticServer(folder)
        try:
            with cdp.Chromium() as browser:
                page = browser.new_page()
                page.navigate(server.url)
                # GoogleTest's last line says how it went; a program that exits non-zero
                # is caught by the loader too.
                def verdict():
                    lines = page.console_lines()
                    if any(" FAILED TEST" in line for line in lines):
                        return "failed"
                    if any("[  PASSED  ]" in line for line in lines) and not any(
                            "[  FAILED  ]" in line for line in lines):
                        return "passed"
                    if page.evaluate("window.testEnded") not in (None, 0):
                        return "failed"
                    return None
                result = cdp.wait_for("the tables' verdict", verdict, timeout=600, interval=0.2)
                for line in page.console_lines():
                    print(line.split(": ", 1)[-1])
                return 0 if result == "passed" else 1
        finally:
            server.stop()


if __name__ == "__main__":
    sys.exit(main())
