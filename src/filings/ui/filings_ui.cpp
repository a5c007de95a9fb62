// The windows of the tax filings come here; this file is the one source of the area's window library
// until the first of them comes.
