// The CEC settings dialog in the test process (filled in with its cases below).
