namespace korindala::activities {}
