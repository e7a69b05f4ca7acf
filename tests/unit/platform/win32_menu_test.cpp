// Tests added with the work on this area.
