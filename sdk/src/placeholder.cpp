namespace dc120 { int placeholder() { return 0; } }
