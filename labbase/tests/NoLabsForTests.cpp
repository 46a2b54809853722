// Widget tests that need no lab from the registry link this.
void RegisterLabsForTests() {}
