#pragma once

class QDialog;

// Shows pDialog, made with new, modally, deletes it and returns exec()'s
// result. A dialog closed while a key is still on its way to it is only
// hidden, and deleted later, once that key has arrived: Qt's screen-reader
// bridge holds every key back while it asks the AT-SPI registry, and loses
// the key, never to be freed, when the window it was meant for is gone by
// the answer, as the release of the key that closed a dialog often is.
int ExecAndDispose(QDialog& pDialog);
