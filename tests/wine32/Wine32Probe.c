/* Built 32-bit only. scripts/test runs it under Wine: its status, 32, says
   that Wine runs 32-bit Windows programs here, and so the shipped 32-bit
   reader host and DLL can run in the tests. */
int main(void) { return sizeof(void *) == 4 ? 32 : 1; }
