#pragma once

class QPrintPreviewDialog;

// Runs a print preview at a size where its page can be read: most of the screen's available area (never less
// than the window's layout asks for, never more than the area), centred on the screen of the window it belongs
// to, with the page fitted to the window's width. Returns the dialog's result.
int ExecReadablePreview(QPrintPreviewDialog& dialog);
