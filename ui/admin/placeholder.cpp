namespace korindala::admin {}
