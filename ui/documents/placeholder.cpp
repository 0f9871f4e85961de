namespace korindala::documents {}
