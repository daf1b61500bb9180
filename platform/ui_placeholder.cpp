namespace pictarn_ui_detail { int placeholder() { return 0; } }
