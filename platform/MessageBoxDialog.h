// The real message box behind MessageDlg: a modal QMessageBox with our
// captions, button texts and icons.
#pragma once

#include "platform/MessageBox.h"

// Shows the request as a modal box and returns the modal result.
int ShowMessageBoxDialog(const MessageRequest &request);
// Makes ShowMessageBoxDialog the handler of MessageDlg.
void InstallMessageBoxDialog();
