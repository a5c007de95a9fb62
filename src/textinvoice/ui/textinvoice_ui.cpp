// The built-in text layouts have no windows: they print from the invoice run's print stage. This file
// is the one source of the area's window library until a window of the layouts comes.
