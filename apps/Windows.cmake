# The two windowed programs are being written.
