// Stands for the core header that the network header above must not include.
#pragma once
