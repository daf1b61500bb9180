// Installs the windows through which runs reach the user: the account
// window (SetRunAccountHandler) and the replace question
// (SetReplaceQuestionHandler). Called once at start-up.
#pragma once

void InstallRunDialogs();
