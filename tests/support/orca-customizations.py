# Orca runs this file from its preferences folder at start (see orca_session.h): it makes
# one Orca a silent, private witness for the tests.
import __main__

import orca.debug
import orca.settings

# The debug log is how the tests hear Orca; unflushed, they would hear it kilobytes late.
if orca.debug.debugFile:
    orca.debug.debugFile.reconfigure(line_buffering=True)

# /usr/bin/orca refuses to run beside another Orca of the same user (pgrep -x orca); this
# one has a display and buses of its own and disturbs nobody.
__main__.otherOrcas = lambda: []

# Every utterance is still logged as "SPEECH OUTPUT: '...'"; none reaches a synthesizer,
# and speech-dispatcher is never started.
orca.settings.speechServerFactory = None
orca.settings.enableBraille = False
orca.settings.enableSound = False

# A page read out loud from the top once it has loaded: with no synthesizer every utterance
# ends at once, and Orca's say-all then starts over and over. The tests move through a page
# with keys instead, as a pupil does after the first reading.
orca.settings.sayAllOnLoad = False
