namespace korindala::foundation {}
