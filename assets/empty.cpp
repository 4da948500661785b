// Keeps the pictures library buildable before any picture exists.
