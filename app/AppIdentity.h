// The application's name as the toolkit and the desktop know it.
#pragma once

// Sets the application name and desktop file name. No display name is set:
// the window system would append it to every window's caption.
void SetApplicationIdentity();
