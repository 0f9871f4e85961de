namespace korindala::census {}
