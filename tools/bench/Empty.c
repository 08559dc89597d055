/* An empty DLL: no entry point and no code, the floor for the load-time ratio. */
int BenchEmptyData;
