// An empty layer still needs one source.
