# Orca's debug log line by line, as it happens, so a test reading it while Orca runs
# sees each utterance at once (Python buffers a file it writes in large blocks).
import orca.debug

if orca.debug.debugFile:
    orca.debug.debugFile = open(orca.debug.debugFile.name, "a", buffering=1)

# Orca's "Speak object's position" on, as many users have it: a list line's place
# must then still be said once.
import orca.settings

orca.settings.enablePositionSpeaking = True
