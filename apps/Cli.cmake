# The vane command line is being written.
