// Returns the fixed value 1 and depends on no state.
int Shipped() {
    return 1;
}
