#pragma once

class QDialog;

// Shows pDialog, made with new, modally and returns exec()'s result. The
// dialog then belongs to this: it is hidden as it closes, as ever, and
// deleted later, never before this returns, once the keys already on their
// way to it have arrived. Qt's screen-reader bridge holds every key back
// while it asks the AT-SPI registry, and loses the key, never to be freed,
// when the window it was meant for is gone by the answer: the release of the
// key that closed a dialog often is.
int ExecAndDispose(QDialog& pDialog);
