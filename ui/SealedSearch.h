// Sealed memos in a search over the whole store (TStoreSearch): a sealed memo is
// searched in clear only when its key is open in this run; otherwise it is left out,
// caption and all (its caption alone would find a memo whose other lines nobody may
// read here), and counted so that the user hears how many were not searched.
#pragma once

#include "StoreSearch.h"

class TMemoSeals;

// The filter for TStoreSearch::Update. seals: the run's seals, whose open keys open
// memos; null leaves every sealed memo out (rivuka --find, which asks no passphrase).
// seals outlives the filter.
TStoreSearch::TMemoFilter SealedMemoFilter(const TMemoSeals* seals);
