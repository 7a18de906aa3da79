// Program entry: the door for one caller, or local maintenance with /L.
int main() { return 0; }
