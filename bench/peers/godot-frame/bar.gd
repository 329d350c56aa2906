# Copies its slider's value into its scale every frame, leaving the scale as it is when the
# value did not change (a property write costs Godot more than the test).
extends Node2D

var slider
var last = -1.0

func _process(_delta):
	var v = slider.value
	if v != last:
		last = v
		scale = Vector2(v, v)

# Spoils the scale, for the last frame's check that every bar follows its slider.
func spoil():
	last = -1.0
	scale = Vector2(-1, -1)
