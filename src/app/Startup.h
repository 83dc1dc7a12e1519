#pragma once
// The start-up sequence: from the process entry to the end of the event loop.

// The whole run: initialise, Main, release, shut down; gives the exit status.
int runTallowmere();

// The steps of the run, in their order.
void Main();
// Main's steps before the event loop, for running the program without it (tests, benchmarks).
void StartUpSteps();
// Releases the module-level objects after the event loop.
void ReleaseModuleObjects();
void InitFileTypes();
void NewAppInstance();
void ApplicationAddMenuHandlers();
void MakeDefaultView();
