// A mutable static without a FIND mark: the check must pass over it.
static int notGame = 0;
