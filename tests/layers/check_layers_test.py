#!/usr/bin/env python3
"""The layer check against small trees of its own: each case is one file with
one include in an otherwise empty tree, and what the check says about it."""
import contextlib
import io
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(__file__), '..', '..', 'tools', 'layers'))
import check_layers  # noqa: E402

# Headers the cases include, each in its layer's folder.
TREE = {
    'core/lunar.h': '',
    'weather/reader.h': '',
    'win/handles.h': '',
    'protocol/names.h': '',
    'face/paint.h': '',
    'hook/clock.h': '',
    'res/ids.h': '',
    'tray/ui/window.h': '',
    'tray/app/paths.h': '',
    'tray/config/store.h': '',
    'tray/online/update.h': '',
    'tray/panel/panel.h': '',
    'tray/dialogs/dialog.h': '',
    'tray/clocks/place.h': '',
    'tray/shell/frame.h': '',
}
# (file, its text, the complaint expected, or None when the include is fine)
CASES = [
    ('core/a.cpp', '#include "core/lunar.h"', None),
    ('core/a.cpp', '#include <string>', None),
    ('core/a.cpp', '#include <windows.h>', 'the core layer includes no platform header'),
    ('core/clock_win.cpp', '#include <windows.h>', None),
    ('core/a.cpp', '#include "win/handles.h"', 'the core layer may not include the win layer'),
    ('core/a.cpp', '#include "weather/reader.h"', 'the core layer may not include the weather layer'),
    ('weather/a.cpp', '#include "core/lunar.h"', None),
    ('weather/a.cpp', '#include <nlohmann/json.hpp>', None),
    ('weather/a.cpp', '#include <windows.h>', 'the weather layer includes no platform header'),
    ('weather/a_win.cpp', '#include <windows.h>', 'the weather layer includes no platform header'),
    ('weather/a.cpp', '#include "win/handles.h"', 'the weather layer may not include the win layer'),
    ('weather/a.cpp', '#include "online/update.h"', 'the weather layer may not include the online layer'),
    ('win/a.cpp', '#include "core/lunar.h"', None),
    ('win/a.cpp', '#include <windows.h>', None),
    ('win/a.cpp', '#include "tray/app/paths.h"', 'no such file of the project'),
    ('win/a.cpp', '#include "app/paths.h"', 'the win layer may not include the app layer'),
    ('win/a.cpp', '#include "face/paint.h"', 'the win layer may not include the face layer'),
    ('win/a.cpp', '#include "protocol/names.h"', None),
    ('protocol/a.h', '#include "win/handles.h"', 'the protocol layer may not include the win layer'),
    ('face/a.cpp', '#include "win/handles.h"', None),
    ('face/a.cpp', '#include "protocol/names.h"', None),
    ('face/a.cpp', '#include "hook/clock.h"', 'the face layer may not include the hook layer'),
    ('face/a.cpp', '#include "ui/window.h"', 'the face layer may not include the ui layer'),
    ('hook/a.cpp', '#include "face/paint.h"', None),
    ('hook/a.cpp', '#include "protocol/names.h"', None),
    ('hook/a.cpp', '#include "ui/window.h"', 'the hook layer may not include the ui layer'),
    ('hook/a.cpp', '#include "res/ids.h"', 'the hook layer may not include the res layer'),
    ('hook/a.cpp', '#include "weather/reader.h"', 'the hook layer may not include the weather layer'),
    ('tray/ui/a.cpp', '#include "hook/clock.h"', 'the ui layer may not include the hook layer'),
    ('tray/ui/a.cpp', '#include "res/ids.h"', None),
    ('tray/app/a.cpp', '#include "ui/window.h"', None),
    ('tray/app/a.cpp', '#include "config/store.h"', 'the app layer may not include the config layer'),
    ('tray/config/a.cpp', '#include "app/paths.h"', None),
    ('tray/config/a.cpp', '#include "weather/reader.h"', None),
    ('tray/config/a.cpp', '#include "online/update.h"', 'the config layer may not include the online layer'),
    ('tray/config/a.cpp', '#include "panel/panel.h"', 'the config layer may not include the panel layer'),
    ('tray/online/b.cpp', '#include "config/store.h"', None),
    ('tray/online/b.cpp', '#include "weather/reader.h"', None),
    ('tray/online/b.cpp', '#include "shell/frame.h"', 'the online layer may not include the shell layer'),
    ('tray/panel/a.cpp', '#include "online/update.h"', None),
    ('tray/panel/a.cpp', '#include "face/paint.h"', None),
    ('tray/panel/a.cpp', '#include "dialogs/dialog.h"', 'the panel layer may not include the dialogs layer'),
    ('tray/dialogs/a.cpp', '#include "panel/panel.h"', 'the dialogs layer may not include the panel layer'),
    ('tray/clocks/a.cpp', '#include "app/paths.h"', None),
    ('tray/clocks/a.cpp', '#include "panel/panel.h"', 'the clocks layer may not include the panel layer'),
    ('tray/panel/a.cpp', '#include "clocks/place.h"', 'the panel layer may not include the clocks layer'),
    ('tray/shell/a.cpp', '#include "clocks/place.h"', None),
    ('tray/shell/a.cpp', '#include "panel/panel.h"', None),
    ('tray/shell/a.cpp', '#include "dialogs/dialog.h"', None),
    ('tray/shell/a.cpp', '#include "hook/clock.h"', 'the shell layer may not include the hook layer'),
    ('tray/shell/a.cpp', '#include "frame.h"', 'an include names its folder ("shell/frame.h")'),
    ('tray/shell/a.cpp', '#include "config/missing.h"', 'no such file of the project'),
    ('tray/shell/a.cpp', '#if 0\n  #  include "hook/clock.h"\n#endif', 'the shell layer may not include the hook layer'),
]


def run(root):
    out = io.StringIO()
    with contextlib.redirect_stdout(out), contextlib.redirect_stderr(io.StringIO()):
        code = check_layers.main(['check_layers.py', root])
    return code, out.getvalue()


def main():
    failures = 0
    for path, text, expected in CASES:
        with tempfile.TemporaryDirectory() as root:
            for name, content in list(TREE.items()) + [(path, text + '\n')]:
                os.makedirs(os.path.join(root, os.path.dirname(name)), exist_ok=True)
                with open(os.path.join(root, name), 'w', encoding='utf-8') as f:
                    f.write(content)
            code, out = run(root)
            ok = (code == 0 and out == '') if expected is None else (code == 1 and expected in out and
                                                                   out.startswith(path + ':'))
            if not ok:
                failures += 1
                print(f'FAIL {path} {text!r}: expected {expected!r}, got exit {code} and {out!r}')
    print(f'{len(CASES) - failures} of {len(CASES)} cases as expected')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
