// The other-tobacco and state tax filings and the PACT Act reports come here. The area is declared
// ahead of them so that its place in the area graph is set once; this file is the one source of its
// library until the first of them comes.
