#!/usr/bin/env python3
"""Writes the component code (placeholder until the generator lands)."""
import sys
if "--list" in sys.argv:
    print("")
