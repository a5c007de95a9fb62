"01: Candy"
"03: Gum – Mint"
