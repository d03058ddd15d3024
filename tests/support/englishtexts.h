// The English texts the program shows, installed once for the whole test
// program by the shared main, as start-up installs them.
#pragma once

// Registers the compiled-in resources and installs their English texts for
// the rest of the run.
void InstallEnglishTexts();
// True when the English texts could be installed: a test of a shown text
// skips without them.
bool EnglishTextsInstalled();
